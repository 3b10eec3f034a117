/*
 * Gives per-state rules of the chart of accounts by state code. IndiceUF turns a code into its
 * position in regras, and MascaraSubdesdobro and DigitosReceita read the rule at that position.
 * Any position outside the table, such as the -1 of an unknown code, falls back to regraComum
 * ("00", 8 digits). QuantidadeNiveis and UtilizaPlanoEstendido compare the code itself, case
 * included, and anoDoExercicio turns a fiscal year into an integer or throws ErroPCASP.
 */
#include "EstadosPCASP.h"

#include "uIPCASP.h"

#include <array>

namespace pcasp {

namespace {

struct RegraUF
{
    const char *uf;
    const char *mascaraSubdesdobro;
    int digitosReceita;
};

// Positions are the indices IndiceUF hands out, so reordering or inserting a row changes what an
// index already held means.
constexpr std::array<RegraUF, 27> regras{{
    {"AC", "00", 8},       {"AL", "00000000", 16}, {"AM", "00", 8},     {"AP", "00", 8},
    {"BA", "00", 8},       {"CE", "00", 8},        {"DF", "00", 8},     {"ES", "00", 8},
    {"GO", "00", 8},       {"MA", "00", 8},        {"MG", "00", 8},     {"MS", "00", 8},
    {"MT", "0000", 10},    {"PA", "0000", 10},     {"PB", "00", 8},     {"PE", "00", 8},
    {"PI", "00", 8},       {"PR", "0000", 12},     {"RJ", "00", 8},     {"RN", "00", 8},
    {"RO", "000000", 14},  {"RR", "00", 8},        {"RS", "000000", 14}, {"SC", "00", 8},
    {"SE", "00", 8},       {"SP", "00", 8},        {"TO", "00000000", 16},
}};

// The rule of the twenty states without a longer classification or revenue code.
constexpr RegraUF regraComum{"", "00", 8};

const RegraUF &regra(int indiceUF)
{
    return indiceUF >= 0 && indiceUF < int(regras.size()) ? regras[std::size_t(indiceUF)] : regraComum;
}

} // namespace

int IndiceUF(const QString &UF)
{
    // Case is ignored here, unlike in QuantidadeNiveis and UtilizaPlanoEstendido, so "mt" finds
    // MT's index.
    for (std::size_t i = 0; i < regras.size(); ++i)
        if (UF.compare(QLatin1String(regras[i].uf), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString MascaraSubdesdobro(int indiceUF)
{
    return QString::fromLatin1(regra(indiceUF).mascaraSubdesdobro);
}

int DigitosReceita(int indiceUF)
{
    return regra(indiceUF).digitosReceita;
}

int QuantidadeNiveis(const QString &estado)
{
    if (estado == u"RO" || estado == u"RS")
        return 10;
    if (estado == u"PR")
        return 9;
    if (estado == u"TO" || estado == u"AL")
        return 11;
    if (estado == u"MT" || estado == u"PA")
        return 8;
    // Any other code, unknown or in lower case, gets 7 levels.
    return 7;
}

bool umDe(const QString &estado, std::initializer_list<const char *> estados)
{
    for (const char *uf : estados)
        if (estado == QLatin1String(uf))
            return true;
    return false;
}

bool UtilizaPlanoEstendido(const QString &estado)
{
    return umDe(estado, {"PR", "TO", "RO", "MT", "AL", "RS", "PA"});
}

int anoDoExercicio(const QString &exercicio)
{
    // An empty exercicio, or one with letters such as "2014a", fails toInt and throws.
    bool ok = false;
    const int valor = exercicio.toInt(&ok);
    if (!ok)
        throw ErroPCASP(QStringLiteral("O exercício \"%1\" não é um ano válido. Corrija o exercício "
                                       "(campo MEXER do cadastro do cliente) e abra o sistema novamente.")
                            .arg(exercicio));
    return valor;
}

} // namespace pcasp
