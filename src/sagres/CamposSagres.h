#pragma once

// The field kinds of the court's fixed-width lines. A line is its fields side
// by side, without separators; every kind gives exactly its width, except the
// managing-unit code, which the court receives whole when it is longer.

#include "platform/fb/Value.h"

#include <QDate>
#include <QList>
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
// The amount's text before its cut to 16: 13 or more digits, a comma and 2
// decimals. numeric(16) of it is FormataValor.
QString TextoValor(const fb::Value &valor);
// The amount as an amount field writes it: rounded to 2 decimals, half away
// from zero; null or an empty text is zero, a text that is not a number
// raises ErroSagres.
fb::Decimal ValorEmCentavos(const fb::Value &valor);

// A law number(8): the number without leading zeros, zero-padded to 4 (never
// cut), followed by the fiscal year, cut or padded to 8. An empty number is 0.
// A text that is not a whole number raises ErroSagres.
QString FormataLei(const QString &lei, const QString &anoExercicio);
// The law number before its cut to 8.
QString LeiCompleta(const QString &lei, const QString &anoExercicio);

// An act number(8) (decrees, the laws they cite): the number as numeric text
// zero-padded to 4 (never cut), followed by the fiscal year, cut or padded to
// 8. Never fails: "12" of 2014 gives 00122014, "12345" gives 12345201, an
// empty number 0000 and the year.
QString FormataAto(const QString &numero, const QString &anoExercicio);
// The act number before its cut to 8.
QString AtoCompleto(const QString &numero, const QString &anoExercicio);

// Whether a text field would send nothing but blanks: empty once cleaned
// (dashes go, quotes and slashes become blanks), control characters and
// no-break spaces counted as the blanks the line writes for them. A check
// that asks for a name asks this, not whether the stored text is empty.
[[nodiscard]] bool TextoVazio(const QString &texto);

// A value that a line could not send as the host holds it: longer than its
// numeric field (the field keeps the court's width, so it was cut), or a
// court code that is not made of digits. The line is written all the same;
// the file logs what it was told.
struct AvisoCampo
{
    enum class Tipo { Excede, CodigoInvalido };
    Tipo tipo = Tipo::Excede;
    QString campo;     // the field's name where the line knows it
    int largura = 0;
    QString valor;     // the whole value
    QString gravado;   // what the field holds
};
using AvisosCampo = QList<AvisoCampo>;

// The names of the court codes a line judges, as the log shows them.
namespace CampoTce {
extern const QString UNIDADE;          // the budget unit's court code
extern const QString FUNCAO;
extern const QString SUBFUNCAO;
extern const QString PROGRAMA;
extern const QString PROJATIV;
extern const QString EMPENHO;          // the commitment number
extern const QString FONTE;            // the resource source
extern const QString SUBELEMENTO;
extern const QString RECEITA;          // the revenue's court code
extern const QString CONTA_CONTABIL;   // the court ledger account of an extra-budget ficha
extern const QString VALOR;
extern const QString LEI;              // a law number
extern const QString ATO;              // a decree number
extern const QString LICITACAO;        // the bid number
extern const QString NOTA_FISCAL;      // the invoice number
} // namespace CampoTce

// One line of a court file, built field by field in the order of its layout.
// A control character inside any value (a line break would split the line, a
// NUL or TAB is no text to the court) and a no-break space become blanks.
class LinhaSagres
{
public:
    // `avisos`, when given, collects the values the line could not send as
    // they are (a file gives its own list, so fields formatted once and kept
    // for later lines are told too).
    explicit LinhaSagres(const ContextoExecucao &ctx, AvisosCampo *avisos = nullptr);

    // text(n): cleaned (quotes, slashes and CR to blanks, "-" removed, accents
    // folded, a-z upper-cased, trimmed), then cut or blank-padded to n.
    LinhaSagres &texto(const QString &valor, int n);
    // text without breaks(n): as text(n) without CR and LF; `corte` (when
    // smaller than n) cuts the text first, so the last positions stay blank.
    LinhaSagres &textoSemQuebras(const QString &valor, int n, int corte = -1);
    // numeric(n): "." and blanks removed, cleaned, zero-padded on the left, cut
    // to n; a longer value is told as Excede, under `campo` when given.
    LinhaSagres &numerico(const QString &valor, int n) { return numerico(valor, n, QString()); }
    LinhaSagres &numerico(const QString &valor, int n, const QString &campo);
    // numeric(n) cut without a word: for the few fields whose cut is the rule.
    LinhaSagres &numericoCortado(const QString &valor, int n);
    // A court code(n), read one way in every file: the blanks around it
    // trimmed; digits zero-filled on the left to n; anything else written as
    // typed, blank-padded. One holding anything but digits, or nothing but
    // blanks (written as zeros), is told as CodigoInvalido under `campo`; one
    // longer than n is cut and told as Excede.
    LinhaSagres &codigo(const QString &valor, int n, const QString &campo);
    // The revenue's court code: its digits as raw(n); one with letters or
    // without a digit is told as CodigoInvalido (its points are separators),
    // one of more than n digits as Excede.
    LinhaSagres &receita(const QString &codigo, int n);
    // The court ledger account of the extra-budget files: zeros on the left
    // to n, then raw(n). One without anything but blanks is written as
    // zeros and told as CodigoInvalido.
    LinhaSagres &contaContabil(const QString &conta, int n);
    // raw(n): the value as stored, cut or blank-padded to n.
    LinhaSagres &bruto(const QString &valor, int n);
    // raw(n) of a number or code: a cut that drops more than blanks is told
    // as Excede under `campo`.
    LinhaSagres &bruto(const QString &valor, int n, const QString &campo);
    // raw(n) of a value a writer derived from `original` (a number and its
    // year), told as `bruto` tells, with `original`; `perdeu` says that the
    // derivation itself dropped part of `original`, told the same way.
    LinhaSagres &brutoDe(const QString &valor, int n, const QString &campo, const QString &original,
                         bool perdeu = false);
    // year(4): the fiscal year.
    LinhaSagres &ano();
    // date(8): "ddmmyyyy"; a null date is day zero, 30121899.
    LinhaSagres &data(const QDate &valor);
    // UG(6) of FormataUG.
    LinhaSagres &ug(int empresa);
    // commitment(7): FormataNumeroEmpenho with the entity's format, then
    // numeric(7). A number with letters or without digits is told as
    // CodigoInvalido ("/", "-", "." and blanks are its separators).
    LinhaSagres &empenho(const QString &numero);
    // amount(16) of FormataValor; an amount of 10^13 or more is told as Excede.
    LinhaSagres &valor(const fb::Value &valor);
    // The same of an amount already read (ValorEmCentavos).
    LinhaSagres &valor(const fb::Decimal &valor);
    // law number(8) of FormataLei; a number that loses digits of itself or
    // of the year in the cut is told as Excede.
    LinhaSagres &lei(const QString &lei, const QString &campo = CampoTce::LEI);
    // act number(8) of FormataAto, told as `lei` tells.
    LinhaSagres &ato(const QString &numero, const QString &campo = CampoTce::ATO);
    // period(6): COMPETENCIA.
    LinhaSagres &competencia();
    // The programme classification of a ficha, as the budget files write it:
    // budget unit numeric(5), function numeric(2), sub-function numeric(3),
    // programme numeric(4), project/activity numeric(4) and zeros(6); each
    // judged as a court code.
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
    LinhaSagres &ajustado(QStringView valor, int n);
    // The same, told as Excede (with `original`, the value as the host holds
    // it) when the cut drops more than blanks.
    LinhaSagres &ajustado(QStringView valor, int n, const QString &campo, const QString &original);
    void avisa(AvisoCampo::Tipo tipo, const QString &campo, int largura, const QString &valor, qsizetype inicio);

    const ContextoExecucao &m_ctx;
    AvisosCampo *m_avisos = nullptr;
    QString m_texto;
};

} // namespace sagres
