#pragma once

#include "uIPCASP.h"

#include <array>
#include <memory>

namespace pcasp {

// The PCASP rules of one entity's state and fiscal year. Built once at
// start-up; the chart choice is made by the constructor (one query) and never
// changes, so another state or year needs another engine.
class TPCASP : public IPCASP
{
public:
    // Throws what the data access throws, or ErroPCASP when the year must be
    // compared and is not a number.
    TPCASP(const QString &Estado, std::unique_ptr<IPCASPDataAccess> DataAccess, const QString &Exercicio);

    TPCASPDespesaResult ContasDespesa(const QString &CATEC) override;
    TPCASPReceitaResult ContasReceita(const QString &CODRE) override;
    [[nodiscard]] bool UtilizaPcasp() override;
    [[nodiscard]] bool UtilizaPcaspEstendido() override;
    [[nodiscard]] bool UtilizaPlanoPadrao() const override { return FUtilizaPlanoPadrao; }
    QString UF_RECEITA() const override { return F_UF_RECEITA; }
    QString UF_DESPESA() const override { return F_UF_DESPESA; }
    QString UF_PLANO() const override { return F_UF_PLANO; }
    int QuantidadeNiveis() const override;
    int DigitosSubElemento(const QString &UF) const override;
    QString ContaContrapartida(const QString &CONTA) override;
    [[nodiscard]] std::optional<QVariant> ContaCorrente(int Tipo, const QString &Modo) const override;

private:
    void DefineUFs();
    [[nodiscard]] bool ConsultaUtilizaPcasp();
    std::array<QString, 4> ConsultaContas(const QString &tabela, const QString &colunaChave, const QString &chave,
                                          const QString &uf, const std::array<QString, 4> &colunas);
    int ano() const;

    std::unique_ptr<IPCASPDataAccess> FDataAccess;
    QString FExercicio;
    QString FEstado;
    std::optional<bool> FUtilizaPcasp;  // empty until first asked
    bool FUtilizaPlanoPadrao = false;
    QString F_UF_RECEITA;
    QString F_UF_DESPESA;
    QString F_UF_PLANO;
};

} // namespace pcasp
