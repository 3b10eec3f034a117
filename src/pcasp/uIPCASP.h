#pragma once

// The PCASP rules engine as its callers see it: the chart-of-accounts rules of
// the entity's state (which tables apply in the fiscal year, which ledger
// accounts belong to an expense classification or a revenue code, how the
// conta-corrente key of a posting is laid out), and the one seam through which
// it reads the PCASP database.

#include "platform/UserError.h"
#include "platform/fb/Params.h"
#include "platform/fb/Result.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace pcasp {

// A rule of the engine that the input breaks (an empty classification, a fiscal
// year that is not a number). The text is for the user, in Portuguese, and
// windows show it as it stands.
class ErroPCASP : public platform::UserError
{
public:
    using UserError::UserError;
    const QString &mensagem() const { return text(); }
};

// Ledger accounts and account filters of an expense classification. The
// filters name the ledger-account column BALCO.
struct TPCASPDespesaResult
{
    QString ContaDebito;
    QString FiltroDebito;
    QString ContaCredito;
    QString FiltroCredito;

    bool operator==(const TPCASPDespesaResult &) const = default;
};

// Ledger accounts and account filters of a revenue code (variation and
// competence sides of the balance).
struct TPCASPReceitaResult
{
    QString CONTA_BALCO_PATRIM_V;
    QString CONTA_BALCO_PATRIM_C;
    QString FILTRO_BALCO_PATRIM_V;
    QString FILTRO_BALCO_PATRIM_C;

    bool operator==(const TPCASPReceitaResult &) const = default;
};

// Runs one SELECT on the PCASP database and hands back the whole result; a
// failure is thrown to the caller. Values always travel as bound parameters.
class IPCASPDataAccess
{
public:
    virtual ~IPCASPDataAccess() = default;
    virtual fb::Result ExecutaSQL(const QString &sql, const fb::Params &params) = 0;
};

class IPCASP
{
public:
    virtual ~IPCASP() = default;

    virtual TPCASPDespesaResult ContasDespesa(const QString &CATEC) = 0;
    virtual TPCASPReceitaResult ContasReceita(const QString &CODRE) = 0;
    [[nodiscard]] virtual bool UtilizaPcasp() = 0;
    [[nodiscard]] virtual bool UtilizaPcaspEstendido() = 0;
    [[nodiscard]] virtual bool UtilizaPlanoPadrao() const = 0;
    virtual QString UF_RECEITA() const = 0;
    virtual QString UF_DESPESA() const = 0;
    virtual QString UF_PLANO() const = 0;
    virtual int QuantidadeNiveis() const = 0;
    virtual int DigitosSubElemento(const QString &UF) const = 0;
    virtual QString ContaContrapartida(const QString &CONTA) = 0;
    // The conta-corrente key of a type in mode "A" (QStringList of column
    // names), "S" (select list) or "G" (one SQL expression). Empty when the
    // chart has no such layout: the caller decides what that means for it.
    // Throws ErroPCASP when the layout depends on a fiscal year that is not a number.
    [[nodiscard]] virtual std::optional<QVariant> ContaCorrente(int Tipo, const QString &Modo) const = 0;
};

} // namespace pcasp
