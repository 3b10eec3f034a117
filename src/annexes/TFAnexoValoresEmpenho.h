#pragma once

// What the commitment lists (annexes I, II and III) say of each commitment
// `A`: the joins to its ficha, creditor, budget unit and project/activity,
// and the amounts annulled, liquidated, paid and still to pay up to the end
// of the reference month.
//
// The amounts of a commitment count its own rows and those of its children
// (reinforcements and annulments, which carry the parent's key in PKEMPA):
// they are worked out for every commitment at once, in one grouped pass over
// the commitments, liquidations and payments, and added to the listed rows by
// their key, so the time grows with the year's rows, not with their square.

#include "annexes/RelatorioAnexo.h"

#include "foundation/Consulta.h"

#include "platform/fb/Decimal.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

namespace annexes {

// A commitment's amounts up to a date, its children's included.
struct ValoresEmpenho
{
    fb::Decimal anulado;     // its annulments, as a positive amount
    fb::Decimal reforcado;   // its reinforcements
    fb::Decimal liquidado;
    fb::Decimal pago;
};

// The commitments whose amounts are read: a statement giving their keys as
// PKEMP, each once, with its values; no statement: every commitment.
struct Chaves
{
    QString sql;
    fb::Params parametros;
};

// The amounts of the commitments `chaves` gives (every one unless told) with
// rows dated up to `fim`, whatever their year, by the commitment's key; a
// commitment without any is not in it. A short list is worked out from its own
// rows alone: the large tables are read once, and only its rows are summed.
QHash<qint64, ValoresEmpenho> LeValoresEmpenhos(fb::Snapshot &banco, const QDate &fim,
                                                const Chaves &chaves = Chaves());
// The grouped statement behind it.
foundation::Consulta ConsultaValoresEmpenhos(const QDate &fim, const Chaves &chaves = Chaves());

// The commitments still to be paid at `fim`, as the host's procedure finds them.
Chaves ChavesRestos(const QDate &fim);

// ANULADO, LIQUIDADO, PAGO and APAGAR added to each row of `empenhos` from
// its PKEMP and its own amount VALOR_EMPENHO (to pay: that amount and the
// reinforcements, less the annulments and the payments).
void AcrescentaValores(fb::Result &empenhos, const QHash<qint64, ValoresEmpenho> &valores);
void AcrescentaValores(fb::Table &empenhos, const QHash<qint64, ValoresEmpenho> &valores);

// A list of commitments with their amounts up to the month's end: its
// statement gives PKEMP and VALOR_EMPENHO (ColunaValorEmpenho) of each.
class TFAnexoValoresEmpenho : public TFAnexo
{
public:
    using TFAnexo::TFAnexo;
    // The list's statement and the amounts' grouped one.
    std::vector<foundation::Consulta> Consultas() const override;

protected:
    void Completa(fb::Snapshot &banco, fb::Table &linhas) const override;
    // The commitments whose amounts the list needs; every one unless told.
    virtual Chaves Listados() const;
};

// A list of the commitments still to be paid at the period's end (OrigemRestos):
// the amounts of those alone are read.
class TFAnexoValoresRestos : public TFAnexoValoresEmpenho
{
public:
    using TFAnexoValoresEmpenho::TFAnexoValoresEmpenho;

protected:
    Chaves Listados() const override { return ChavesRestos(Escolha().DtFim); }
};

// The commitment's own amount, which what is left to pay starts from.
QString ColunaValorEmpenho();

// DESDIS B, DESFOR C, TABUNIDADE D and TABPROJATIV E joined to DESPES A.
// None must exist: a missing ficha, creditor, unit or project/activity
// leaves its codes and names empty ("NÃO INFORMADO") and the commitment
// listed, so the consolidated list adds up to the commitments of the period.
// An entity's list keeps only its fichas' commitments.
QString JuncoesEmpenho();

// The commitments still to be paid at the end date (:DTFIM), as the host's
// procedure finds them (R), with their commitment (A) and its joins.
QString OrigemRestos();

// The commitments listed: dated up to the month's end (:FIMMES), not
// annulments, and with a resource group (LIKE '%' leaves out those without
// one). `doExercicio`: only those dated in the fiscal year (from :EXERCICIO).
QString CondicoesEmpenho(bool doExercicio);

// The amount columns of the lists, left to right.
inline const QStringList kValoresEmpenho = {QStringLiteral("EMPENHADO"), QStringLiteral("ANULADO"),
                                            QStringLiteral("LIQUIDADO"), QStringLiteral("PAGO"),
                                            QStringLiteral("APAGAR")};

} // namespace annexes
