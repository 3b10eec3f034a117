#pragma once

// Pieces of SQL over the host's tables that the export, the relation windows
// and the annexes share, so that a row the host keeps imperfectly (typed
// twice, a number kept as text) is read by one rule wherever it is read.

#include <QString>

namespace foundation {

// The credit decrees of CADDECRETO as acts: a decree is one act however many
// rows repeat it, dated and authorised by its first entry (the earliest date,
// an entry without a date after every dated one, then the lowest law).
// Entries without a number are acts apart unless date and law repeat. A
// derived table with the columns DECRETO, DTLAN and LEI; `condicao`
// (" AND (...)" on those columns, without alias; CADDECRETO names the row in
// a sub-select) chooses the entries looked at before the first is taken.
QString AtosDecreto(const QString &condicao = QString());
// Whether the decree `coluna` (with its table alias) is in CADDECRETO, once
// however many rows repeat it: a condition for the rows that name a decree.
QString DecretoExiste(const QString &coluna);

// Whether the spending authoriser's UNIDADE (the entity's number kept as
// text) names the entity `empresa` (an integer column, with its alias). The
// number counts, blanks and leading zeros aside ("01" is entity 1); a value
// that is not a number names no entity and never stops a statement.
QString OrdenadorDaEntidade(const QString &unidade, const QString &empresa);

// The budget unit of a CODLO, when TABUNIDADE holds several rows with it: the
// one with the lowest key (PODER, ORGAO, UNIDADE), so a ficha is never joined
// to two units. A join condition on `alias` (TABUNIDADE's alias) for the
// CODLO column `codlo` of the joining row; a null CODLO joins no unit.
QString UnidadeDoCodlo(const QString &alias, const QString &codlo);

// The same unit, chosen once per CODLO of `tabela` (a small host table with a
// CODLO column, such as DESDIS) rather than once per joining row: the joins
// that follow `codlo`, a column of `tabela`'s rows in the statement, with
// TABUNIDADE as `alias`. Every row keeps its place whatever its CODLO (null,
// or on no unit: then `alias` is null), as with a LEFT JOIN on
// UnidadeDoCodlo; the engine reads the CODLOs once and meets the rows by hash.
QString JuncaoUnidadeDoCodlo(const QString &alias, const QString &codlo, const QString &tabela);

// Whether the decree `coluna` (with its table alias) is in CADDECRETO, as a
// join that keeps only the rows that name one, once however many rows repeat
// it: the decrees are read once, not once per row.
QString JuncaoDecretoExiste(const QString &coluna);

// Whether the host's one-letter flag `coluna` (with its alias) is `valor`
// ('N', 'S'): the host keeps some typed in lower case or with blanks
// ('n', ' S'), and they mean the same. A null flag is neither.
QString Indicador(const QString &coluna, char valor);
// Whether the flag is neither 'N' nor 'S' (null, blank or another letter):
// the row is then neither budget nor extra-budget.
QString IndicadorAusente(const QString &coluna);

// The digits of a CPF or CNPJ column `coluna` as typed: without the points,
// slash, hyphen and blanks some tables keep and others do not, so that
// "08.123.456/0001-95" and "08123456000195" name one supplier.
QString DigitosDocumento(const QString &coluna);

// The conta-corrente type of a chart account's ESPECIFIC column, as an
// integer: its number however the host wrote it, "(1) Superavit",
// "(1)Superavit", "1 - Superavit", "(01) Superavit". Null when ESPECIFIC
// starts with no number (null, blank, a text).
QString TipoContaCorrente(const QString &coluna);

} // namespace foundation
