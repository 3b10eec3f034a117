/*
 * Answers, from fixed tables, how a posting's conta-corrente key is laid out for a chart state and
 * a type: as CONDIA_TCE column names (mode "A"), as a select list (mode "S") or in a "G" form.
 * ContaCorrente sends the eight states of planosComTabela to the Layout rows of layouts(). It
 * first maps a borrowed type through emprestimos to the chart and type it copies, then picks the
 * row by fiscal year when rows are split by year, and formaOutroPlano renders that row. Paraíba
 * reads its own map, tabelaPB, and every other state takes layoutPadrao for any type. The fiscal
 * year is parsed only when the chosen row or text depends on it.
 */
#include "ContaCorrente.h"

#include "EstadosPCASP.h"
#include "uIPCASP.h"

#include <QRegularExpression>

#include <vector>

namespace pcasp {

namespace {

// The court of Paraíba's own chart. The texts are SQL over CONDIA_TCE,
// CONPLA_TCE and TABUNIDADE (joined by the caller); a unit without court code
// shows as "XXXXX", which the caller replaces by its default unit code.
const TabelaContaCorrente &tabelaPB()
{
    // Keyed by types 0 to 10; a type absent here makes ContaCorrente return empty for Paraíba
    // rather than fall back to layoutPadrao. Each entry gives all three fields, so mode "G" always
    // has an expression. RIGHT('00000'||TABUNIDADE.CODAUDESP,5) left-pads the unit's court code to
    // five characters, so CODAUDESP 123 gives '00123'. A null code makes the concatenation null,
    // which COALESCE turns into 'XXXXX'. The static is built once, on the first call.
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
    // Returned for any type of a state that is neither in planosComTabela nor "PB", so Tipo is
    // never checked for it. Its "G" expression joins UG, BALCO and the surplus indicator into one
    // text.
    static const LayoutContaCorrente layout{
        {"UG", "BALCO", "ISF"},
        "CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ",
        "CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"};
    return layout;
}

// The other charts. Each layout is a list of key columns of CONDIA_TCE (mode
// "A" is UG, BALCO and these); its select list (mode "S") follows from it by
// one rule unless the row gives its own items; its "G" form is either absent,
// the select items without their aliases (a column list), or texts of its own.

enum class FormaG { nenhuma, colunas, textos };

// Fiscal years, both ends included.
struct Anos
{
    int de = 0;
    int ate = 9999;

    bool todos() const { return de == 0 && ate == 9999; }
    // Both ends count: ate2014 contains 2014 and depoisDe2014 starts at 2015, so the pair covers
    // every year from 0 to 9999.
    bool contem(int ano) const { return ano >= de && ano <= ate; }
};

const Anos sempre{};
// ate2013 and desde2014 split SP type 8; ate2014 and depoisDe2014 split Pernambuco's "G" texts.
const Anos ate2013{0, 2013};
const Anos desde2014{2014, 9999};
const Anos ate2014{0, 2014};
const Anos depoisDe2014{2015, 9999};

// A "G" text and the fiscal years it is chosen for.
struct TextoG
{
    Anos anos;
    const char *texto;
};

// One row of layouts(). plano and tipo are matched exactly. Several rows share them only when
// their anos differ (SP type 8), and layoutOutroPlano then picks one by year.
struct Layout
{
    const char *plano;
    int tipo;
    Anos anos;                   // the years the whole layout serves
    QStringList chave;           // after UG and BALCO
    QStringList select = {};     // after UG and BALCO, when not the rule's
    // With nenhuma, mode "G" yields empty. With textos, the textos vector must hold at least one
    // entry, because formaOutroPlano reads its front().
    FormaG g = FormaG::nenhuma;
    std::vector<TextoG> textos = {};
};

// The posting's financial-surplus indicator, else its account's.
constexpr const char *colunaISF = "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF";
// FONGRUPO as an integer, 0 when null, under its own name. Its "G" form loses only the final AS
// FONGRUPO, because semAlias is anchored at the end, leaving CAST(COALESCE(CONDIA_TCE.FONGRUPO,0)
// AS INTEGER).
constexpr const char *fonteInteira = "CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER) AS FONGRUPO";
// Element and subdetail as one text, with a null subdetail read as '00': CDCATEC '339030' with
// SUBDESDOBRO '07' gives '339030.07', and with SUBDESDOBRO null gives '339030.00'.
constexpr const char *elementoMT = "CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00') AS CDCATEC";

// Pernambuco's keys: the indicator as '1' (financial), '2' (permanent) or '99'.
#define ISF_PE "CASE   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   " \
               "WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END"

// Looked up by layoutOutroPlano on plano and tipo after borrowing. A row with an empty select
// builds mode "S" from chave, passing each name through itemSelect, so "ISF" becomes colunaISF.
// Types with no row here and no borrowing, such as Paraná's type 1 or Bahia's 9 to 18 and 26, give
// empty.
const std::vector<Layout> &layouts()
{
    // Pernambuco's texts up to 2014 read VINCODIGO.VINCODIGO_TCE, so a statement using them must
    // join a table under the alias VINCODIGO; the later texts read CONDIA_TCE only. PI type 0 and
    // SP type 13 have an empty key, so their mode "A" is just UG and BALCO.
    static const std::vector<Layout> tabela{
        // Rondônia
        {"RO", 0, sempre, {"ISF"}},
        {"RO", 1, sempre, {"FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO", "ISF"},
         {"FONGRUPO", "COALESCE(CONDIA_TCE.FONCODIGO,'00')AS FONCODIGO", "COALESCE(CONDIA_TCE.FONRO,0)AS FONRO",
          "VINGRUPO", "VINCODIGO", colunaISF}},
        {"RO", 2, sempre, {"BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "ISF"}},
        {"RO", 3, sempre, {"FORN_TIPO", "FORN_IDENT", "ISF"}},
        {"RO", 4, sempre, {"CODRE", "ISF"}},

        // Mato Grosso
        {"MT", 0, sempre, {"ISF"}},
        {"MT", 1, sempre, {"BANCO", "AGENCIA", "CONTA_XML", "CONTA_TIPO"}},
        {"MT", 2, sempre, {"BANCO", "AGENCIA", "CONTA_XML", "CONTA_TIPO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}},
        {"MT", 3, sempre, {"FORN_TIPO", "FORN_IDENT"}, {"FORN_IDENT"}},
        {"MT", 4, sempre, {"FORN_TIPO", "FORN_IDENT", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"},
         {"FORN_IDENT", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}},
        {"MT", 5, sempre, {"FORN_TIPO", "FORN_IDENT", "MES", "EXERC_COMPET"}, {"FORN_IDENT", "MES", "EXERC_COMPET"}},
        {"MT", 6, sempre, {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}},
        {"MT", 7, sempre, {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "GRUPO_DES", "MES", "EXERC_COMPET"}},
        {"MT", 8, sempre, {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}},
        {"MT", 9, sempre, {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "GRUPO_DES"}},
        {"MT", 10, sempre, {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "GRUPO_DES", "MES", "EXERC_COMPET"}},
        {"MT", 11, sempre, {"CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "CDCATEC", "SUBDESDOBRO"},
         {"CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", elementoMT}},
        {"MT", 12, sempre, {"NDOC", "ANO_DOC", "FORN_TIPO", "FORN_IDENT"}, {"NDOC", "ANO_DOC", "FORN_IDENT", "FORN_TIPO"}},
        {"MT", 13, sempre, {"CODRE"}},
        {"MT", 14, sempre, {"CODRE", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}},
        {"MT", 15, sempre, {"GRUPO_PAT", "CHAPA_PAT"}, {"CODRE", "GRUPO_PAT", "CHAPA_PAT"}},
        {"MT", 16, sempre, {"NUMCONTRATO", "ANO_CONTRATO", "CONTRATO_TIPO", "CONTRATO_ADIT", "CONTRATO_ADIT_ANO"}},
        {"MT", 17, sempre, {"NUMCONV", "ANO_CONV", "CONVENIO_ADIT", "CONVENIO_ADIT_ANO"}},
        {"MT", 18, sempre, {"DOC_FIN", "DOC_FIN_TIPO", "ORDPGSEQ"}},
        {"MT", 19, sempre, {"CODLO", "NDOC", "ANO_DOC"}},
        {"MT", 20, sempre, {"CODLO", "NDOC", "ANO_DOC", "EXERC_COMPET", "MES"}},
        {"MT", 21, sempre, {"GRUPO_PAT", "CHAPA_PAT"}},
        {"MT", 22, sempre, {"CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "EXERC_COMPET"}},
        {"MT", 23, sempre, {"OBRA_NUMERO", "OBRA_ANO"}},
        {"MT", 24, sempre,
         {"NDOC", "ANO_DOC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "CDCATEC", "SUBDESDOBRO",
          "FORN_TIPO", "FORN_IDENT"},
         {"NDOC", "ANO_DOC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
          "CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00')", "FORN_TIPO", "FORN_IDENT"}},
        {"MT", 25, sempre,
         {"NDOC", "ANO_DOC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "CDCATEC", "SUBDESDOBRO",
          "FORN_TIPO", "FORN_IDENT"},
         {"NDOC", "ANO_DOC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", elementoMT, "FORN_TIPO",
          "FORN_IDENT"}},
        {"MT", 26, sempre,
         {"MES", "EXERC_COMPET", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "CDCATEC",
          "SUBDESDOBRO", "FORN_TIPO", "FORN_IDENT", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"},
         {"MES", "EXERC_COMPET", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", elementoMT,
          "FORN_TIPO", "FORN_IDENT", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}},
        {"MT", 27, sempre, {"FORN_TIPO", "FORN_IDENT", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"},
         {"FORN_IDENT", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}},

        // Piauí (Roraima takes most of these, see below)
        {"PI", 0, sempre, {}},
        {"PI", 1, sempre, {"FONGRUPO", "ISF"}, {fonteInteira, colunaISF}, FormaG::colunas},
        {"PI", 2, sempre, {"BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO", "ISF"},
         {"BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML",
          "CASE   WHEN SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 9) = '111110100' THEN '0'   "
          "ELSE COALESCE(CONDIA_TCE.CONTA_TIPO, '1') END AS CONTA_TIPO",
          colunaISF},
         FormaG::colunas},
        {"PI", 3, sempre, {"FORN_TIPO", "FORN_IDENT", "ISF"}, {"FORN_IDENT", colunaISF}, FormaG::colunas},
        {"PI", 4, sempre, {"CODRE", "FONGRUPO", "ISF"}, {"CODRE", fonteInteira, colunaISF}, FormaG::colunas},
        {"PI", 5, sempre, {"CODRE", "FONGRUPO"}, {"CODRE", fonteInteira}, FormaG::colunas},
        {"PI", 6, sempre, {"CODRE", "FONGRUPO"}, {"CODRE", fonteInteira}, FormaG::colunas},
        {"PI", 7, sempre, {"CDCATEC", "CODLO", "UO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "FONGRUPO"},
         {"CDCATEC", "CODLO", "UO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", fonteInteira},
         FormaG::colunas},
        {"PI", 8, sempre,
         {"NUMEROATO", "CDCATEC", "CODLO", "UO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "FONGRUPO",
          "DECRETO_TIPOALT"},
         {"NUMEROATO", "CDCATEC", "CODLO", "UO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", fonteInteira,
          "DECRETO_TIPOALT"},
         FormaG::colunas},
        {"PI", 9, sempre, {"CODLO", "UO", "NDOC", "ANO_DOC"}, {"CODLO", "UO", "NDOC"}, FormaG::colunas},
        {"PI", 10, sempre, {"CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC"}, {"CODLO", "UO", "DATA_XML", "NDOC"},
         FormaG::colunas},
        {"PI", 11, sempre, {"CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC", "NUMLIQ"}, {"CODLO", "UO", "DATA_XML", "NDOC"},
         FormaG::colunas},
        {"PI", 12, sempre,
         {"CODLO", "UO", "NDOC", "ANO_DOC", "ORDPGSEQ", "FONGRUPO", "VINGRUPO", "VINCODIGO", "DATA_XML", "BANCO",
          "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO"},
         {"CODLO", "UO", "NDOC", "ORDPGSEQ", fonteInteira, "VINGRUPO", "VINCODIGO", "DATA_XML", "BANCO", "AGENCIA",
          "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO"},
         FormaG::colunas},
        {"PI", 13, sempre, {"CODLO", "UO", "DTREF", "ANO_DOC", "NDOC"}, {"CODLO", "UO", "DTREF", "NDOC", "ANO_DOC"},
         FormaG::colunas},
        {"PI", 14, sempre, {"CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC"}, {"CODLO", "UO", "DATA_XML", "NDOC", "ANO_DOC"},
         FormaG::colunas},
        {"PI", 15, sempre, {"CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC", "NUMLIQ"},
         {"CODLO", "UO", "DATA_XML", "NDOC", "ANO_DOC"}, FormaG::colunas},
        {"PI", 16, sempre,
         {"CODLO", "UO", "NDOC", "ANO_DOC", "DATA_XML", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML",
          "CONTA_TIPO", "ORDPGSEQ"},
         {}, FormaG::colunas},
        {"PI", 17, sempre, {"CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC", "FORN_TIPO", "FORN_IDENT"},
         {"CODLO", "UO", "DATA_XML", "NDOC", "FORN_IDENT"}, FormaG::colunas},
        {"PI", 18, sempre, {"ORGAORECEBEDOR"}, {}, FormaG::colunas},
        {"PI", 19, sempre, {"ORGAOCONCESSOR"}, {}, FormaG::colunas},
        {"PI", 20, sempre, {"ISF"}, {colunaISF, "NDOC", "ANO_DOC", "CODLO"}, FormaG::colunas},
        {"PI", 21, sempre, {"ISF"}, {}, FormaG::colunas},

        // Roraima: Piauí's bank account without the cash rule, and the date of type 13 in its key list
        {"RR", 2, sempre, {"BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO", "ISF"},
         {}, FormaG::colunas},
        {"RR", 13, sempre, {"CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC"}, {"CODLO", "UO", "DTREF", "NDOC", "ANO_DOC"},
         FormaG::colunas},

        // Pernambuco: single expressions; up to 2014 the resource source is the court's code of the host's one
        {"PE", 0, sempre, {"ISF"}, {}, FormaG::textos,
         {{sempre, "CONDIA_TCE.UG||CONDIA_TCE.BALCO||" ISF_PE "  AS ISF "}}},
        {"PE", 1, sempre, {"ISF"}, {}, FormaG::textos, {{sempre, ISF_PE}}},
        {"PE", 2, sempre, {"CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "VINGRUPO", "VINCODIGO"}, {}, FormaG::textos,
         {{ate2014, "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)"
                    "||VINCODIGO.VINCODIGO_TCE),'.','') "},
          {depoisDe2014, "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 "
                         "for 9)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)),'.','') "}}},
        {"PE", 3, sempre, {"CODRE", "VINGRUPO", "VINCODIGO"}, {}, FormaG::textos,
         {{ate2014, "REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)|| VINCODIGO.VINCODIGO_TCE), '.', '')"},
          {depoisDe2014,
           "REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')"}}},
        {"PE", 4, sempre, {"ANO_DOC", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "VINGRUPO", "VINCODIGO"}, {}, FormaG::textos,
         {{ate2014, "REPLACE((CONDIA_TCE.ANO_DOC||CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING("
                    "CONDIA_TCE.CDCATEC from 1 for 9)||VINCODIGO.VINCODIGO_TCE),'.','') "},
          {depoisDe2014, "REPLACE((CONDIA_TCE.ANO_DOC||CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING("
                         "CONDIA_TCE.CDCATEC from 1 for 9)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)),'.','') "}}},
        {"PE", 5, sempre, {"ANO_DOC", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "VINGRUPO", "VINCODIGO"}, {}, FormaG::textos,
         {{ate2014, "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)"
                    "||VINCODIGO.VINCODIGO_TCE||CONDIA_TCE.ANO_DOC),'.','') "},
          {depoisDe2014, "REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 "
                         "for 9)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)||CONDIA_TCE.ANO_DOC),'.','') "}}},
        {"PE", 6, sempre, {"BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "ISF"}, {}, FormaG::textos,
         {{sempre, "REPLACE(( RIGHT(('000'||CONDIA_TCE.BANCO),3)    || RIGHT(('000000'||CONDIA_TCE.AGENCIA),5) || "
                   "RIGHT(('0'||CONDIA_TCE.DVAGENCIA),1) ||  RIGHT(('00000000000'||CONDIA_TCE.CONTA_XML),11) || "
                   "RIGHT(('0'||CONDIA_TCE.DVCONTA_XML),1) || " ISF_PE "),'.','') "}}},
        {"PE", 7, sempre, {"VINGRUPO", "VINCODIGO"}, {}, FormaG::textos,
         {{ate2014, "VINCODIGO.VINCODIGO_TCE "}, {depoisDe2014, "(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO) "}}},

        // The standard chart (Bahia and Paraná take some of these, see below)
        {"SP", 0, sempre, {"ISF"}},
        {"SP", 1, sempre, {"FONGRUPO", "VINGRUPO", "VINCODIGO"}},
        {"SP", 2, sempre, {"BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML"}},
        {"SP", 3, sempre, {"FORN_TIPO", "FORN_IDENT"}},
        {"SP", 4, sempre, {"CODRE"}},
        {"SP", 5, sempre, {"CODRE", "FONGRUPO", "VINGRUPO", "VINCODIGO"}},
        {"SP", 6, sempre, {"CODRE", "FONGRUPO", "VINGRUPO", "VINCODIGO", "MES"}},
        {"SP", 7, sempre,
         {"CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "FONGRUPO", "VINGRUPO",
          "VINCODIGO"}},
        {"SP", 8, ate2013,
         {"CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "FONGRUPO", "VINGRUPO",
          "VINCODIGO", "DATA_XML"}},
        {"SP", 8, desde2014,
         {"CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "FONGRUPO", "VINGRUPO",
          "VINCODIGO", "DATA_XML", "NUMEROATO", "TIPOATO"}},
        {"SP", 9, sempre,
         {"CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "FONGRUPO", "VINGRUPO",
          "VINCODIGO", "DATA_XML", "ANO_DOC", "NDOC", "TPEM_NDOC", "LICIT", "NUMLIC", "REGIMEDESPESA", "FORN_TIPO",
          "FORN_IDENT"}},
        {"SP", 10, sempre, {"CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"}},
        {"SP", 11, sempre, {"CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"}},
        {"SP", 12, sempre, {"FONGRUPO", "VINGRUPO", "VINCODIGO", "GRUPO_DES", "MES"}},
        {"SP", 13, sempre, {}},
        {"SP", 14, sempre, {"UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"}},
        {"SP", 15, sempre, {"CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"}},
        {"SP", 16, sempre, {"CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"}},
        {"SP", 17, sempre, {"CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"}},
        {"SP", 18, sempre, {"CODRE", "FONGRUPO", "VINGRUPO", "DATA_XML"}},
        {"SP", 19, sempre, {"CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC", "FORN_TIPO", "FORN_IDENT", "AD_PERIODO"}},
        {"SP", 20, sempre, {"CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC", "FORN_TIPO", "FORN_IDENT"}},
        {"SP", 21, sempre, {"CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC", "FORN_TIPO", "FORN_IDENT"}},
        {"SP", 22, sempre, {"ANO_CONV", "NUMCONV", "DATA_XML", "FORN_TIPO", "FORN_IDENT"}},
        {"SP", 23, sempre, {"ANO_CONV", "NUMCONV", "DATA_XML", "FORN_TIPO", "FORN_IDENT"}},
        {"SP", 24, sempre, {"ANO_CONV", "NUMCONV", "DATA_XML", "FORN_TIPO", "FORN_IDENT"}},
        {"SP", 25, sempre, {"ANO_CONTRATO", "NUMCONTRATO", "FORN_TIPO", "FORN_IDENT"}},
        {"SP", 26, sempre,
         {"CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "FONGRUPO", "VINGRUPO",
          "VINCODIGO", "PROCESSO", "DATA_XML"}},
        {"SP", 27, sempre,
         {"CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "FONGRUPO", "VINGRUPO",
          "VINCODIGO"}},
        {"SP", 28, sempre, {"CODLO", "UO", "UE", "NDOC", "ANO_DOC"}},
        {"SP", 29, sempre, {"CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"}},
        {"SP", 30, sempre, {"ORGAORECEBEDOR"}},
        {"SP", 31, sempre, {"CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "FONGRUPO", "VINGRUPO", "VINCODIGO"}},
        {"SP", 32, sempre, {"ORGAOCONCESSOR"}},
        {"SP", 33, sempre, {"FONGRUPO", "VINGRUPO", "VINCODIGO", "ORGAOCONCESSOR", "ORGAORECEBEDOR", "MES"}},
        {"SP", 34, sempre,
         {"FONGRUPO", "VINGRUPO", "VINCODIGO", "ORGAOCONCESSOR", "ORGAORECEBEDOR", "MES", "ANO_DOC", "CODCONTRIBUICAO"}},
        {"SP", 35, sempre,
         {"FONGRUPO", "VINGRUPO", "VINCODIGO", "ANO_CONTRATO", "NUMCONTRATO", "FORN_TIPO", "FORN_IDENT", "DATA_XML"}},

        // Bahia's own one
        {"BA", 99, sempre, {"FICHA_DES"}},

        // Paraná
        {"PR", 0, sempre, {"ISF"}, {"VINGRUPO", "VINCODIGO", colunaISF}, FormaG::colunas},
        {"PR", 2, sempre,
         {"BANCO", "AGENCIA", "CONTA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "FONGRUPO", "VINGRUPO", "VINCODIGO"}},
        {"PR", 3, sempre, {"FORN_TIPO", "FORN_IDENT", "VINGRUPO", "VINCODIGO", "ISF"}, {}, FormaG::colunas},
    };
    return tabela;
}

#undef ISF_PE

// Types a chart takes from another one: `de` to `ate` are the other chart's
// types from `origemDe` on.
struct Emprestimo
{
    const char *plano;
    // Both ends are included, and the origin range runs in step: the type at de maps to origemDe,
    // the type one above maps to origemDe + 1.
    int de;
    int ate;
    const char *origem;
    int origemDe;
};

// The ranges of one chart never overlap, so at most one entry matches a type. RR 15 and 16 swap:
// 15 maps to PI 16 (16 + (15 − 15)) and 16 maps to PI 15, while RR 17 maps to PI 17. Roraima's
// types 2 and 13 are absent here and use its own rows. Each origin is SP or PI, which borrow
// nothing, so a single step reaches the chart that holds the row.
const Emprestimo emprestimos[] = {
    {"BA", 0, 8, "SP", 0},   {"BA", 19, 25, "SP", 19}, {"BA", 27, 35, "SP", 27},
    {"PR", 9, 9, "SP", 9},   {"PR", 14, 15, "SP", 14},
    {"RR", 0, 1, "PI", 0},   {"RR", 3, 12, "PI", 3},   {"RR", 14, 14, "PI", 14},
    {"RR", 15, 15, "PI", 16}, {"RR", 16, 16, "PI", 15}, {"RR", 17, 21, "PI", 17},
};

// Matched exactly, letter case included: "sp" is not found here and falls to layoutPadrao, and
// "PB" is left for tabelaPB.
const QStringList planosComTabela{"RO", "MT", "PI", "RR", "PE", "SP", "BA", "PR"};

// One item of a select list: a column of CONDIA_TCE by its name, or an expression as it stands.
QString itemSelect(const QString &item)
{
    // Bare names get the table prefix, so "FORN_IDENT" gives "CONDIA_TCE.FORN_IDENT". Anything
    // with a parenthesis, blank or '|', such as elementoMT or the CASE of PI type 2, is kept as
    // written.
    if (item == u"ISF")
        return QString::fromLatin1(colunaISF);
    if (item.contains(u'(') || item.contains(u' ') || item.contains(u'|'))
        return item;
    return QStringLiteral("CONDIA_TCE.") + item;
}

// A select item without the alias that ends it.
QString semAlias(const QString &item)
{
    // Drops a final AS NAME, in any letter case, with the blanks around it. Being anchored at the
    // end, it leaves the AS INTEGER inside fonteInteira's CAST alone and takes only the alias
    // after it. \b also finds AS right after a parenthesis, as in ")AS FONCODIGO". The pattern is
    // compiled once.
    static const QRegularExpression alias(QStringLiteral("\\s*\\bAS\\s+[A-Z_][A-Z0-9_]*\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString sem = item;
    return sem.remove(alias);
}

QString lista(const QStringList &itens)
{
    // Joins with a comma and a blank and ends with one blank: {"A", "B"} gives "A, B ".
    return itens.join(QStringLiteral(", ")) + u' ';
}

// The layout of the type in a chart with a table of its own, for the year
// where it depends on it.
const Layout *layoutOutroPlano(const QString &ufPlano, const QString &exercicio, int Tipo)
{
    // Borrowing maps the chart and type first: for "BA" type 20 the search runs on "SP" type 20.
    QString plano = ufPlano;
    int tipo = Tipo;
    for (const Emprestimo &e : emprestimos)
        if (ufPlano == QLatin1String(e.plano) && Tipo >= e.de && Tipo <= e.ate) {
            plano = QString::fromLatin1(e.origem);
            tipo = e.origemDe + (Tipo - e.de);
        }
    // Every row of the resolved chart and type is gathered, because a year-split type has several.
    std::vector<const Layout *> doTipo;
    for (const Layout &l : layouts())
        if (plano == QLatin1String(l.plano) && l.tipo == tipo)
            doTipo.push_back(&l);
    if (doTipo.empty())
        return nullptr;
    // A single row for every year is returned without reading exercicio, so a non-numeric year
    // throws only for year-split types. "SP" 8 with "2013" takes the ate2013 row, with "2014" the
    // desde2014 row, and with "abc" anoDoExercicio throws ErroPCASP.
    if (doTipo.size() == 1 && doTipo.front()->anos.todos())
        return doTipo.front();
    const int ano = anoDoExercicio(exercicio);
    for (const Layout *l : doTipo)
        if (l->anos.contem(ano))
            return l;
    // Reached when no gathered row covers the year, for example a negative year for SP type 8.
    return nullptr;
}

std::optional<QVariant> formaOutroPlano(const Layout &l, const QString &exercicio, const QString &Modo)
{
    // Built before the mode is checked, because both "S" and "G" use it: UG and BALCO first, then
    // select or, when select is empty, chave.
    QStringList itens{QStringLiteral("CONDIA_TCE.UG"), QStringLiteral("CONDIA_TCE.BALCO")};
    for (const QString &item : l.select.isEmpty() ? l.chave : l.select)
        itens << itemSelect(item);
    // Mode "A" gives the raw names of chave, never the select expressions. So MT type 3 answers
    // UG, BALCO, FORN_TIPO and FORN_IDENT here, while its "S" lists only FORN_IDENT after UG and
    // BALCO.
    if (Modo == u"A")
        return QVariant(QStringList{QStringLiteral("UG"), QStringLiteral("BALCO")} + l.chave);
    if (Modo == u"S")
        return QVariant(lista(itens));
    // Any other mode, lower case included, yields empty.
    if (Modo != u"G")
        return std::nullopt;
    switch (l.g) {
    case FormaG::nenhuma:
        return std::nullopt;
    // The "S" items without their aliases. PI type 1 gives "CONDIA_TCE.UG, CONDIA_TCE.BALCO,
    // CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER), COALESCE(CONDIA_TCE.ISF,
    // CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) ".
    case FormaG::colunas: {
        QStringList colunas;
        for (const QString &item : itens)
            colunas << semAlias(item);
        return QVariant(lista(colunas));
    }
    case FormaG::textos: {
        // The year is parsed only when there are several texts or the single text is not for every
        // year, and the first text whose years contain it wins. PE type 2 with "2014" returns the
        // text that reads VINCODIGO.VINCODIGO_TCE. With "2015" it returns the one that joins
        // CONDIA_TCE's VINGRUPO and VINCODIGO.
        const bool dependeDoAno = l.textos.size() > 1 || !l.textos.front().anos.todos();
        const int ano = dependeDoAno ? anoDoExercicio(exercicio) : 0;
        for (const TextoG &t : l.textos)
            if (!dependeDoAno || t.anos.contem(ano))
                return QVariant(QString::fromLatin1(t.texto));
        return std::nullopt;
    }
    }
    return std::nullopt;
}

} // namespace

// The chart state decides the source before the type is looked at: the eight states with Layout
// rows first, then "PB" with its map, then the default for every other state.
std::optional<QVariant> ContaCorrente(const QString &ufPlano, const QString &exercicio, int Tipo,
                                      const QString &Modo)
{
    if (planosComTabela.contains(ufPlano)) {
        const Layout *layout = layoutOutroPlano(ufPlano, exercicio, Tipo);
        return layout ? formaOutroPlano(*layout, exercicio, Modo) : std::nullopt;
    }
    const LayoutContaCorrente *layout = &layoutPadrao();
    // Only Paraíba's map can turn a type away; every other state outside planosComTabela keeps
    // layoutPadrao.
    if (ufPlano == u"PB") {
        const auto it = tabelaPB().find(Tipo);
        if (it == tabelaPB().end())
            return std::nullopt;
        layout = &it->second;
    }
    // "A" and "S" hand out the stored values as they are, trailing blanks included.
    if (Modo == u"A")
        return QVariant(layout->campos);
    if (Modo == u"S")
        return QVariant(layout->select);
    // expressao is set in every stored layout here, so "G" answers for each of them; an unknown
    // mode still yields empty.
    if (Modo == u"G" && layout->expressao)
        return QVariant(*layout->expressao);
    return std::nullopt;
}

} // namespace pcasp
