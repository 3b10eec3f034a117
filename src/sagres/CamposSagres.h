#pragma once

// The field kinds of the court's fixed-width lines. A line is its fields side
// by side, without separators; every kind gives exactly its width, except the
// managing-unit code, which the court receives whole when it is longer.

#include "platform/fb/Value.h"

#include <QDate>
#include <QString>

namespace sagres {

struct ContextoExecucao;

// The managing-unit field (UG): the entity's CODAUDESP, or the typed
// managing-unit code (trimmed) when the entity is not in the table; cleaned and
// zero-padded to 6, never cut. An entity without a code gives "000000".
// A writer passes 0 to ask for the typed code.
QString FormataUG(const ContextoExecucao &ctx, int EMPRESA);

// A commitment number in the court's form by the entity's numbering format:
// "D" drops the separator of "123/456" (0123456) or "1234/567" (1234567), "M"
// puts a "0" before a 6-character number, any other format keeps it.
QString FormataNumeroEmpenho(const QString &numero, const QString &formato);

// An amount(16): the value rounded to 2 decimals (half away from zero), 13
// digits, a comma and 2 decimals, whatever the workstation's decimal separator
// (a point there would turn every amount into cents). The sign is not written;
// a null value or an empty text is zero; a text that is not a number raises
// ErroSagres. An amount of 10^13 or more keeps its first 16 characters.
QString FormataValor(const fb::Value &valor);

// A law number(8): the number without leading zeros, zero-padded to 4 (never
// cut), followed by the fiscal year, cut or padded to 8. An empty number is 0.
// A text that is not a whole number raises ErroSagres.
QString FormataLei(const QString &lei, const QString &anoExercicio);

// An act number(8) (decrees, the laws they cite): the number as numeric text
// zero-padded to 4 (never cut), followed by the fiscal year, cut or padded to
// 8. Never fails: "12" of 2014 gives 00122014, "12345" gives 12345201, an
// empty number 0000 and the year.
QString FormataAto(const QString &numero, const QString &anoExercicio);

// One line of a court file, built field by field in the order of its layout.
// A line break inside any value becomes a blank: it would split the line and
// shift every field after it.
class LinhaSagres
{
public:
    explicit LinhaSagres(const ContextoExecucao &ctx);

    // text(n): cleaned (quotes, slashes and CR to blanks, "-" removed, accents
    // folded, a-z upper-cased, trimmed), then cut or blank-padded to n.
    LinhaSagres &texto(const QString &valor, int n);
    // text without breaks(n): as text(n) without CR and LF; `corte` (when
    // smaller than n) cuts the text first, so the last positions stay blank.
    LinhaSagres &textoSemQuebras(const QString &valor, int n, int corte = -1);
    // numeric(n): "." and blanks removed, cleaned, zero-padded on the left, cut to n.
    LinhaSagres &numerico(const QString &valor, int n);
    // raw(n): the value as stored, cut or blank-padded to n.
    LinhaSagres &bruto(const QString &valor, int n);
    // year(4): the fiscal year.
    LinhaSagres &ano();
    // date(8): "ddmmyyyy"; a null date is day zero, 30121899.
    LinhaSagres &data(const QDate &valor);
    // UG(6) of FormataUG.
    LinhaSagres &ug(int empresa);
    // commitment(7): FormataNumeroEmpenho with the entity's format, then numeric(7).
    LinhaSagres &empenho(const QString &numero);
    // amount(16) of FormataValor.
    LinhaSagres &valor(const fb::Value &valor);
    // law number(8) of FormataLei.
    LinhaSagres &lei(const QString &lei);
    // act number(8) of FormataAto.
    LinhaSagres &ato(const QString &numero);
    // period(6): COMPETENCIA.
    LinhaSagres &competencia();
    // The programme classification of a ficha, as the budget files write it:
    // budget unit numeric(5), function numeric(2), sub-function numeric(3),
    // programme numeric(4), project/activity numeric(4) and zeros(6).
    LinhaSagres &programatica(const QString &unidade, const QString &funcao, const QString &subfuncao,
                              const QString &programa, const QString &projativ);
    // The economic classification: category numeric(1), group numeric(1),
    // modality numeric(2), element numeric(2).
    LinhaSagres &classificacao(const QString &categoria, const QString &grupo, const QString &modalidade,
                               const QString &elemento);
    // zeros(6), the last field of every line.
    LinhaSagres &zeros();
    // A fixed text of the layout.
    LinhaSagres &literal(const QString &texto);

    const QString &texto() const { return m_texto; }

private:
    LinhaSagres &acrescenta(const QString &campo);
    // `campo` after `zeros` zeros and before `brancos` blanks.
    LinhaSagres &acrescenta(QStringView campo, qsizetype brancos, qsizetype zeros);
    // The value cut or blank-padded to n.
    LinhaSagres &ajustado(const QString &valor, int n);

    const ContextoExecucao &m_ctx;
    QString m_texto;
};

} // namespace sagres
