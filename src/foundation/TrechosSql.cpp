#include "foundation/TrechosSql.h"

namespace foundation {

QString AtosDecreto(const QString &condicao)
{
    return QStringLiteral("(SELECT DECRETO, DTLAN, LEI FROM (SELECT DECRETO, DTLAN, LEI, "
                          "ROW_NUMBER() OVER (PARTITION BY DECRETO, IIF(DECRETO IS NULL, DTLAN, NULL), "
                          "IIF(DECRETO IS NULL, LEI, NULL) ORDER BY DTLAN NULLS LAST, LEI) AS ENTRADA "
                          "FROM CADDECRETO WHERE (1 = 1)%1) WHERE ENTRADA = 1)")
        .arg(condicao);
}

QString DecretoExiste(const QString &coluna)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM CADDECRETO WHERE CADDECRETO.DECRETO = %1)").arg(coluna);
}

QString OrdenadorDaEntidade(const QString &unidade, const QString &empresa)
{
    // Text on both sides, without leading zeros: a value with anything but
    // digits never equals a number's text, and nothing is converted that
    // could fail.
    return QStringLiteral("(TRIM(%1) <> '' AND TRIM(LEADING '0' FROM TRIM(%1)) "
                          "= TRIM(LEADING '0' FROM CAST(%2 AS VARCHAR(11))))")
        .arg(unidade, empresa);
}

namespace {

// The row address of the unit with the lowest key among those of `codlo`.
QString PrimeiraUnidade(const QString &alias, const QString &codlo)
{
    return QStringLiteral("(SELECT FIRST 1 U_%1.RDB$DB_KEY FROM TABUNIDADE U_%1 "
                          "WHERE U_%1.CODLO = %2 ORDER BY U_%1.PODER, U_%1.ORGAO, U_%1.UNIDADE)")
        .arg(alias, codlo);
}

} // namespace

QString UnidadeDoCodlo(const QString &alias, const QString &codlo)
{
    // The unit is fetched by its row address, which the sub-select gives once
    // per joining row: no unit is weighed against the others of its CODLO.
    return alias + QStringLiteral(".RDB$DB_KEY = ") + PrimeiraUnidade(alias, codlo);
}

QString JuncaoUnidadeDoCodlo(const QString &alias, const QString &codlo, const QString &tabela)
{
    // The null CODLO is always among the keys, so a row whose own is null
    // (or comes from an outer join) still meets exactly one of them.
    const QString codlos = QStringLiteral("UC_%1").arg(alias);
    return QStringLiteral(" INNER JOIN (SELECT C_%1.CODLO, %5 AS UNIDADE "
                          "FROM (SELECT CODLO FROM %3 UNION SELECT CAST(NULL AS VARCHAR(1)) FROM RDB$DATABASE) C_%1) "
                          "%4 ON %4.CODLO IS NOT DISTINCT FROM %2 "
                          "LEFT JOIN TABUNIDADE %1 ON %1.RDB$DB_KEY = %4.UNIDADE")
        .arg(alias, codlo, tabela, codlos, PrimeiraUnidade(alias, QStringLiteral("C_%1.CODLO").arg(alias)));
}

QString JuncaoDecretoExiste(const QString &coluna)
{
    return QStringLiteral(" INNER JOIN (SELECT DISTINCT DECRETO FROM CADDECRETO) DECRETO_EXISTE ON DECRETO_EXISTE.DECRETO = %1")
        .arg(coluna);
}

QString Indicador(const QString &coluna, char valor)
{
    return QStringLiteral("(UPPER(TRIM(%1)) = '%2')").arg(coluna, QChar::fromLatin1(valor));
}

QString IndicadorAusente(const QString &coluna)
{
    return QStringLiteral("(COALESCE(UPPER(TRIM(%1)), '') NOT IN ('N', 'S'))").arg(coluna);
}

QString DigitosDocumento(const QString &coluna)
{
    return QStringLiteral("REPLACE(REPLACE(REPLACE(REPLACE(%1, '.', ''), '/', ''), '-', ''), ' ', '')").arg(coluna);
}

QString TipoContaCorrente(const QString &coluna)
{
    // The digits after an opening parenthesis, one or two of them; compared
    // by character, so nothing is converted that could fail.
    const QString texto = QStringLiteral("TRIM(LEADING '(' FROM TRIM(%1))").arg(coluna);
    const QString primeiro = QStringLiteral("SUBSTRING(%1 FROM 1 FOR 1)").arg(texto);
    const QString segundo = QStringLiteral("SUBSTRING(%1 FROM 2 FOR 1)").arg(texto);
    return QStringLiteral("(CASE WHEN %2 BETWEEN '0' AND '9' THEN CAST(IIF(%3 BETWEEN '0' AND '9', "
                          "SUBSTRING(%1 FROM 1 FOR 2), %2) AS INTEGER) END)")
        .arg(texto, primeiro, segundo);
}

} // namespace foundation
