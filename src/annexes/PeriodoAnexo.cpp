/*
 * Turns the chooser's month or typed dates into the period an annex covers. On a click, it decides
 * either to run with a period or which warning to show and which widget to focus. DecideClique
 * checks, in order, an invalid start date, an invalid end date, a fully typed period, and then the
 * month. TextoAviso gives the message for the chosen warning.
 */
#include "annexes/PeriodoAnexo.h"

#include "foundation/Tdm.h"

namespace annexes {

Periodo PeriodoDoMes(int mes, int ano)
{
    const int ultimo = foundation::Tdm::Retorna_ultimo_dia_mes(mes, ano);
    // January is counted from its 2nd, not its 1st: the date-based annexes
    // of January rely on it.
    return {QDate(ano, mes, mes == 1 ? 2 : 1), QDate(ano, mes, ultimo)};
}

DecisaoClique DecideClique(const Clique &c)
{
    if (c.inicio.estado == foundation::DataDigitada::Invalida)
        return {DecisaoClique::DataInvalida, DecisaoClique::evDataIni, {}};
    if (c.fim.estado == foundation::DataDigitada::Invalida)
        return {DecisaoClique::DataInvalida, DecisaoClique::evDataFim, {}};
    // A period counts as typed only when both dates are valid; one valid date with the other left
    // empty falls through to the month, and the typed date is ignored.
    const bool periodoDigitado =
        c.inicio.estado == foundation::DataDigitada::Valida && c.fim.estado == foundation::DataDigitada::Valida;
    if (periodoDigitado) {
        // The annexes that read the month would run without one.
        if (c.precisaMes && c.mes == 0)
            return {DecisaoClique::Mes, DecisaoClique::CBMES, {}};
        return {DecisaoClique::Nenhum, DecisaoClique::SemFoco, {c.inicio.data, c.fim.data}};
    }
    if (c.mes == 0)
        return {DecisaoClique::MesOuPeriodo, DecisaoClique::CBMES, {}};
    // For example, mes 3 and ano 2016 give 1 March 2016 through the last day Tdm returns for
    // March.
    return {DecisaoClique::Nenhum, DecisaoClique::SemFoco, PeriodoDoMes(c.mes, c.ano)};
}

QString TextoAviso(DecisaoClique::Aviso aviso)
{
    switch (aviso) {
    case DecisaoClique::MesOuPeriodo: return QStringLiteral("Escolha o Mês de Referência ou Informe um Período !");
    case DecisaoClique::Mes: return QStringLiteral("Escolha o Mês de Referência !");
    case DecisaoClique::DataInvalida: return QStringLiteral("Data inválida!");
    case DecisaoClique::Nenhum: break;
    }
    // Nenhum, and any value outside the enum, give an empty string.
    return QString();
}

} // namespace annexes
