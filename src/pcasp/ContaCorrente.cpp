#include "ContaCorrente.h"

#include "EstadosPCASP.h"

namespace pcasp {

namespace {

// The court of Paraíba's own chart. The texts are SQL over CONDIA_TCE,
// CONPLA_TCE and TABUNIDADE (joined by the caller); a unit without court code
// shows as "XXXXX", which the caller replaces by its default unit code.
const TabelaContaCorrente &tabelaPB()
{
    static const TabelaContaCorrente tabela{
        {0, {{"UG", "BALCO"},
             "CONDIA_TCE.UG,CONDIA_TCE.BALCO ",
             "'Sem conta corrente'"}},
        {1, {{"UG", "BALCO", "ISF"},
             "CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ",
             "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"}},
        {2, {{"UG", "BALCO", "CODLO", "NDOC", "ANO_DOC"},
             "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO, CONDIA_TCE.NDOC ",
             "COALESCE(RIGHT('00000'||TABUNIDADE.CODAUDESP,5),'XXXXX')||CONDIA_TCE.NDOC "}},
        {3, {{"UG", "BALCO", "VINGRUPO", "VINCODIGO"},
             "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO ",
             "CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO "}},
        {4, {{"UG", "BALCO", "CODRE"},
             "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE ",
             "REPLACE(CONDIA_TCE.CODRE,'.','') "}},
        {5, {{"UG", "BALCO", "CONTA", "ISF"},
             "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CONTA,COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ",
             "CONDIA_TCE.CONTA||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) "}},
        {6, {{"UG", "BALCO", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "CDCATEC"},
             "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, "
             "CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDCATEC ",
             "REPLACE(COALESCE(RIGHT('00000'||TABUNIDADE.CODAUDESP,5),'XXXXX')||CONDIA_TCE.CDFUNCAO||"
             "CONDIA_TCE.CDSUBFUNCAO||CONDIA_TCE.CDPROGRAMA||CONDIA_TCE.CDPROJATIV||CONDIA_TCE.CDCATEC,'.','') "}},
        {7, {{"UG", "BALCO", "FORN_IDENT", "ISF"},
             "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.FORN_IDENT,COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ",
             "COALESCE(CONDIA_TCE.FORN_IDENT, '00000000000000')||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) "}},
        // The key of type 8 has zeros where its document and liquidation would be.
        {8, {{"UG", "BALCO", "CODLO", "NDOC", "NUMLIQ", "ISF"},
             "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO, CONDIA_TCE.NDOC, CONDIA_TCE.NUMLIQ,"
             "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ",
             "COALESCE(RIGHT('00000'||TABUNIDADE.CODAUDESP,5),'XXXXX')||'0000000'||'0000000'||"
             "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"}},
        {9, {{"UG", "BALCO", "CODLO", "NDOC", "ANO_DOC"},
             "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODLO,CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC ",
             "COALESCE(RIGHT('00000'||TABUNIDADE.CODAUDESP,5),'XXXXX')||CONDIA_TCE.NDOC||CONDIA_TCE.ANO_DOC "}},
        {10, {{"UG", "BALCO", "CDPROGRAMA", "CDPROJATIV", "EXERC_COMPET"},
              "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CDPROGRAMA,CONDIA_TCE.CDPROJATIV, CONDIA_TCE.EXERC_COMPET",
              "CONDIA_TCE.EXERC_COMPET||CONDIA_TCE.CDPROGRAMA||CONDIA_TCE.CDPROJATIV "}},
    };
    return tabela;
}

// Every type of a chart state without a table of its own.
const LayoutContaCorrente &layoutPadrao()
{
    static const LayoutContaCorrente layout{
        {"UG", "BALCO", "ISF"},
        "CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ",
        "CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"};
    return layout;
}

// The chart's own table; nullptr for a chart state that uses the default.
// RO, MT, PI, RR, PE, SP, BA and PR have tables of their own whose layouts are
// not in yet: until they are, these charts answer "no layout" rather than the
// default one, which is not theirs.
const TabelaContaCorrente *tabelaDoPlano(const QString &ufPlano)
{
    static const TabelaContaCorrente aindaSemLayouts;
    if (ufPlano == u"PB")
        return &tabelaPB();
    return umDe(ufPlano, {"RO", "MT", "PI", "RR", "PE", "SP", "BA", "PR"}) ? &aindaSemLayouts : nullptr;
}

const LayoutContaCorrente *layoutDe(const QString &ufPlano, int Tipo)
{
    const TabelaContaCorrente *tabela = tabelaDoPlano(ufPlano);
    if (!tabela)
        return &layoutPadrao();
    const auto it = tabela->find(Tipo);
    return it == tabela->end() ? nullptr : &it->second;
}

} // namespace

std::optional<QVariant> ContaCorrente(const QString &ufPlano, int Tipo, const QString &Modo)
{
    const LayoutContaCorrente *layout = layoutDe(ufPlano, Tipo);
    if (!layout)
        return std::nullopt;
    if (Modo == u"A")
        return QVariant(layout->campos);
    if (Modo == u"S")
        return QVariant(layout->select);
    if (Modo == u"G" && layout->expressao)
        return QVariant(*layout->expressao);
    return std::nullopt;
}

} // namespace pcasp
