/*
 * Builds the commitment fixture. A helper fills the host's registers with a fixed set of units,
 * fichas, creditors, resource links, classifications, one work and authorisers. The
 * EscritoresEmpenho constructor calls it and then writes the court's element and sub-element XML
 * tables. Insere turns a Despesa into one DESPES row, and the two linha methods turn expected
 * values into LinhaEsperada layouts for the commitment and annulment files. The defaults of
 * Despesa and EmpenhoEsperado rest on these rows, so changing one changes the expected line of
 * most tests.
 */
#include "EmpenhosTeste.h"

#include "platform/fb/Decimal.h"

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

// The host's registers of the month, the same for every test.
void PreparaCadastros(fb::Attachment &c)
{
    // Each table the export reads is emptied first, so the inserts below are its only rows when
    // the constructor returns.
    for (const char *tabela : {"DESPES", "DESDIS", "DESFOR", "VINCODIGO", "TABCATEC", "CADOBRA", "TABUNIDADE",
                               "RURAD_ORDENADOR"})
        c.execute(u"DELETE FROM "_s + QLatin1String(tabela));

    // CODAUDESP is the unit's court code: 2010 is zero-filled to the 5-digit field as 02010, the
    // default line's unit, and 2020 gives entity 2's 02020.
    const QString unidade = u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('1', '02', ?, ?, ?, ?)"_s;
    c.execute(unidade, {u"01"_s, u"02001"_s, u"SECRETARIA DE ADMINISTRACAO"_s, u"2010"_s});
    c.execute(unidade, {u"02"_s, u"02002"_s, u"CAMARA"_s, u"2020"_s});

    // Fichas: 10 and 50 of entity 1 (50 in a unit without court code), 20 of
    // entity 2, 30 extra-budget, 40 of entity 3, outside the managing unit.
    const QString ficha = u"INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CODLO, EXTRA) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s;
    // Ficha 10 belongs to the default commitment; programa "2" comes out as 0002.
    c.execute(ficha, {10, 1, u"04"_s, u"122"_s, u"2"_s, u"2001"_s, u"02001"_s, u"N"_s});
    c.execute(ficha, {20, 2, u"01"_s, u"031"_s, u"1"_s, u"2002"_s, u"02002"_s, u"N"_s});
    c.execute(ficha, {30, 1, u"04"_s, u"122"_s, u"2"_s, u"2001"_s, u"02001"_s, u"S"_s});
    c.execute(ficha, {40, 3, u"04"_s, u"122"_s, u"2"_s, u"2001"_s, u"02001"_s, u"N"_s});
    // CODLO 09999 matches no TABUNIDADE row, which is what makes ficha 50 a unit without a court
    // code.
    c.execute(ficha, {50, 1, u"04"_s, u"122"_s, u"2"_s, u"2001"_s, u"09999"_s, u"N"_s});

    const QString credor = u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (?, ?, ?)"_s;
    // Punctuation is stripped: 08.888.888/0001-01 becomes the default credor field 08888888000101.
    c.execute(credor, {501, u"PAPELARIA"_s, u"08.888.888/0001-01"_s});
    c.execute(credor, {502, u"SEM DOCUMENTO"_s, fb::Value()});
    // Blanks and punctuation only, handled like a null document: the creditor code 503 is
    // zero-filled into the field instead.
    c.execute(credor, {503, u"DOCUMENTO EM BRANCO"_s, u"  -  "_s});
    // An 11-digit CPF is zero-filled to 14 as 00012345678909.
    c.execute(credor, {504, u"PESSOA FISICA"_s, u"123.456.789-09"_s});

    const QString vinculo = u"INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('1', ?, ?)"_s;
    c.execute(vinculo, {u"001"_s, u"00"_s});
    // Link 002 has no court source, so its line gets 00 and a court-code entry.
    c.execute(vinculo, {u"002"_s, fb::Value()});

    const QString catec = u"INSERT INTO TABCATEC (CATEC, ELEMENTO, DESDOBRO, NOME, COD_TCE) VALUES (?, ?, ?, ?, ?)"_s;
    // The court code ends in .05, which is why the default line's sub-element is 05 and not
    // DESDOBRO's 01.
    c.execute(catec, {u"3.3.90.30.01"_s, u"30"_s, u"01"_s, u"MATERIAL DE CONSUMO"_s, u"3.3.90.30.05"_s});
    c.execute(catec, {u"3.3.90.30.07"_s, u"30"_s, u"07"_s, u"GENEROS ALIMENTICIOS"_s, u"3.3.90.30.07"_s});
    // No COD_TCE and a one-digit DESDOBRO, for the cases that log SUB ELEMENTO DO TCE NÃO
    // INFORMADO.
    c.execute(catec, {u"3.3.90.39.01"_s, u"39"_s, u"1"_s, u"SERVICOS DE TERCEIROS"_s, fb::Value()});
    c.execute(catec, {u"3.3.90.36.03"_s, u"36"_s, u"03"_s, u"PESSOA FISICA"_s, u"3.3.90.36.03"_s});
    c.execute(catec, {u"3.1.90.11.01"_s, u"11"_s, u"01"_s, u"VENCIMENTOS"_s, u"3.1.90.11.01"_s});
    c.execute(catec, {u"3.3.90.14.01"_s, u"14"_s, u"01"_s, u"DIARIAS"_s, u"3.3.90.14.01"_s});

    // Work 12 gives obra 00122013: SEQUENCIAL zero-filled to four digits, then ANO.
    c.execute(u"INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, ANO) VALUES (12, '7', '2013')"_s);

    // Entity 1 has authorisers before the year, in January, in March, after
    // the period and without a date; entity 2 has none.
    const QString ordenador = u"INSERT INTO RURAD_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) VALUES (?, ?, ?, ?)"_s;
    c.execute(ordenador, {u"44444444444"_s, u"1"_s, u"DO ANO ANTERIOR"_s, QDate(2013, 12, 31)});
    c.execute(ordenador, {u"11111111111"_s, u"1"_s, u"DE JANEIRO"_s, QDate(2014, 1, 10)});
    c.execute(ordenador, {u"22222222222"_s, u"1"_s, u"DE MARCO"_s, QDate(2014, 3, 15)});
    c.execute(ordenador, {u"33333333333"_s, u"1"_s, u"DE ABRIL"_s, QDate(2014, 4, 1)});
    c.execute(ordenador, {u"55555555555"_s, u"1"_s, u"SEM DATA"_s, QDate()});
}

} // namespace

// Solution texts compared with the third text of the log's entries.
const QString EscritoresEmpenho::kSolucaoEmpenho = u"INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS"_s;
const QString EscritoresEmpenho::kSolucaoOrdenador =
    u"INFORME NESSE MODULO, MENU CADASTROS, >CADASTRO DE ORDENADORES DE DESPESAS (POR UNIDADE ORÇAMENTÁRIA)"_s;
const QString EscritoresEmpenho::kSolucaoRelacao =
    u"INFORME NESSE MODULO, MENU RELACIONAMENTO DAS TABELAS, >RELACIONAMENTO DE SUBELEMENTOS"_s;
const QString EscritoresEmpenho::kSolucaoCredor =
    u"INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"_s;

// The element table leaves out 14, so element 14 fails its check. In the sub-element table,
// elements 30 and 39 have a 99 to fall back on, while 36 has only 01.
EscritoresEmpenho::EscritoresEmpenho()
{
    PreparaCadastros(*m_conexao);
    m_tabelas.Grava(u"RURAD_ELEMDESP_2013.XML"_s, {u"ELEMENTO"_s, u"DESCRICAO"_s},
                    {{u"11"_s, u"Vencimentos"_s}, {u"30"_s, u"Material de Consumo"_s},
                     {u"36"_s, u"Pessoa Física"_s}, {u"39"_s, u"Pessoa Jurídica"_s},
                     {u"51"_s, u"Obras"_s}, {u"52"_s, u"Equipamentos"_s}});
    m_tabelas.Grava(u"RURAD_SUBELEMDESP_2013.XML"_s, {u"ELEMENTO"_s, u"SUB"_s, u"DESCRICAO"_s},
                    {{u"11"_s, u"01"_s, u"Vencimento"_s}, {u"14"_s, u"01"_s, u"Diárias"_s},
                     {u"30"_s, u"01"_s, u"Combustíveis"_s}, {u"30"_s, u"05"_s, u"Expediente"_s},
                     {u"30"_s, u"99"_s, u"Outros"_s}, {u"36"_s, u"01"_s, u"Estagiários"_s},
                     {u"39"_s, u"01"_s, u"Assinaturas"_s}, {u"39"_s, u"99"_s, u"Outros"_s}});
}

// VINGRUPO, CATEGORIA and MODALIDADE are fixed in the SQL as '1', '3' and '90'. VADEM is parsed to
// a decimal and the result is dereferenced, so it must be text the parser accepts, such as
// "1234.50" or "-10.00".
void EscritoresEmpenho::Insere(const Despesa &d) const
{
    m_conexao->execute(
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, VINGRUPO, VINCODIGO, CATEC, CODOBRA, CATEGORIA, GRUPO, "
        "MODALIDADE, ELEMENTO, DESDOBRO, LICIT, PROCLIC, TPEM, DATAE, VADEM, PRODU, PKEMPA, DTLIQ) "
        "VALUES (?, ?, ?, ?, '1', ?, ?, ?, '3', ?, '90', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        {d.PKEMP, d.NEMPG, d.FICHA, d.CODIF, d.VINCODIGO, d.CATEC, d.CODOBRA, d.GRUPO, d.ELEMENTO, d.DESDOBRO,
         d.LICIT, d.PROCLIC, d.TPEM, d.DATAE, *fb::Decimal::parse(d.VADEM), d.PRODU, d.PKEMPA, d.DTLIQ});
}

// 27 fields whose widths add up to 637. Each gives a label, a kind, a width and the expected text,
// and the two history fields are blank-padded to 255 first.
LinhaEsperada EmpenhoEsperado::linha() const
{
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, ug},
        {"ano do empenho", "bruto", 4, ano},
        {"unidade orcamentaria", "numerico", 5, unidade},
        {"funcao", "numerico", 2, funcao},
        {"subfuncao", "numerico", 3, subfuncao},
        {"programa", "numerico", 4, programa},
        {"projeto/atividade", "numerico", 4, projativ},
        {"zeros", "zeros", 6, u"000000"_s},
        {"categoria economica", "numerico", 1, categoria},
        {"grupo de despesa", "numerico", 1, grupo},
        {"modalidade de aplicacao", "numerico", 2, modalidade},
        {"elemento", "numerico", 2, elemento},
        {"subelemento", "bruto", 2, subElemento},
        {"modalidade de licitacao", "bruto", 2, modalidadeLicitacao},
        {"numero da licitacao", "bruto", 9, numeroLicitacao},
        {"numero do empenho", "empenho", 7, numero},
        {"tipo do empenho", "bruto", 1, tipo},
        {"data do empenho", "data", 8, data},
        {"valor", "valor", 16, valor},
        {"historico 1", "bruto", 255, Branco(historico1, 255)},
        {"historico 2", "bruto", 255, Branco(historico2, 255)},
        {"documento do credor", "numerico", 14, credor},
        {"classe do objeto", "bruto", 1, classe},
        {"obra", "bruto", 8, obra},
        {"fonte de recurso", "bruto", 2, fonte},
        {"cpf do ordenador", "numerico", 11, ordenador},
        {"zeros", "zeros", 6, u"000000"_s},
    });
}

// 10 fields of 180 characters in all, with the reason blank-padded to 120.
LinhaEsperada EstornoEsperado::linha() const
{
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, ug},
        {"ano do exercicio", "ano", 4, ano},
        {"unidade orcamentaria", "numerico", 5, unidade},
        {"numero do estorno", "numerico", 7, numeroEstorno},
        {"numero do empenho", "empenho", 7, numero},
        {"data do estorno", "data", 8, data},
        {"valor estornado", "valor", 16, valor},
        {"motivo", "bruto", 120, Branco(motivo, 120)},
        {"liquidado", "bruto", 1, liquidado},
        {"zeros", "zeros", 6, u"000000"_s},
    });
}
