/*
 * Answers the IPCASP queries with fixed values: seven levels, two sub-element digits, empty
 * expense, revenue and counterpart results, and the one state code m_uf for revenue, expense and
 * chart, with the standard chart used only for "SP". ContaCorrente alone reaches pcasp code,
 * asking pcasp::ContaCorrente for the 2016 layout of m_layouts unless the type is in m_semChave.
 */
#pragma once

#include "pcasp/ContaCorrente.h"
#include "pcasp/uIPCASP.h"

#include <QSet>
#include <QString>

#include <optional>
#include <utility>

// The engine as the writers see it: the conta-corrente layouts of one chart
// state, or those of "PB" without the key of some types (a chart with gaps).
class PlanoContasTeste : public pcasp::IPCASP
{
public:
    // m_uf is declared before m_layouts, so it copies uf before uf is moved into m_layouts;
    // swapping the two fields would leave m_uf empty.
    explicit PlanoContasTeste(QString uf) : m_uf(uf), m_layouts(std::move(uf)) {}
    PlanoContasTeste(QString uf, QSet<int> semChave)
        : m_uf(std::move(uf)), m_layouts(QStringLiteral("PB")), m_semChave(std::move(semChave)) {}

    pcasp::TPCASPDespesaResult ContasDespesa(const QString &) override { return {}; }
    pcasp::TPCASPReceitaResult ContasReceita(const QString &) override { return {}; }
    bool UtilizaPcasp() override { return true; }
    bool UtilizaPcaspEstendido() override { return false; }
    bool UtilizaPlanoPadrao() const override { return m_uf == QLatin1String("SP"); }
    QString UF_RECEITA() const override { return m_uf; }
    QString UF_DESPESA() const override { return m_uf; }
    QString UF_PLANO() const override { return m_uf; }
    int QuantidadeNiveis() const override { return 7; }
    int DigitosSubElemento(const QString &) const override { return 2; }
    QString ContaContrapartida(const QString &) override { return {}; }
    std::optional<QVariant> ContaCorrente(int Tipo, const QString &Modo) const override
    {
        if (m_semChave.contains(Tipo))
            return std::nullopt;
        return pcasp::ContaCorrente(m_layouts, QStringLiteral("2016"), Tipo, Modo);
    }

private:
    QString m_uf;
    QString m_layouts;
    QSet<int> m_semChave;
};
