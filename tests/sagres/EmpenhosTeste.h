/*
 * Declares the commitment test fixture and its value types. Despesa holds one DESPES row, and
 * EmpenhoEsperado and EstornoEsperado hold the expected fields of one output line each.
 * EscritoresEmpenho derives from EscritoresSagres to add the registers, the court tables, Insere,
 * a log reader and the solution texts. A test changes only the fields it needs on a Despesa,
 * inserts it, runs the export and compares with an EmpenhoEsperado changed to match. Both structs'
 * defaults describe the same ordinary commitment. The bodies follow inline below, with the
 * register helper in namespace teste_empenhos.
 */
#pragma once

// The commitment files against a database of their own: a March 2014 run of
// managing unit 201009 (entities 1 and 2), the host's fichas, creditors,
// resource links, expense classifications, works and spending authorisers,
// the court's element and sub-element tables in the auxiliary-tables folder,
// and the commitments each test adds.

#include "EscritoresTeste.h"

#include <QDate>
#include <QStringList>

#include <vector>
#include "platform/fb/Decimal.h"

// One DESPES row; the defaults are the month's ordinary commitment.
struct Despesa
{
    // Row key; tests that insert several rows give each its own.
    int PKEMP = 1;
    // Written without the slash and zero-filled to 7 as 0152014.
    QString NEMPG = QStringLiteral("15/2014");
    // Ficha 10: entity 1, ordinary budget, unit 02001.
    int FICHA = 10;
    // Creditor 501, whose CNPJ gives the default credor field.
    int CODIF = 501;
    QString VINCODIGO = QStringLiteral("001");
    QString CATEC = QStringLiteral("3.3.90.30.01");
    // Null by default, meaning no work, which gives obra 00000000.
    fb::Value CODOBRA;
    QString GRUPO = QStringLiteral("3");
    // Together with GRUPO, this decides ClasseObjeto's class 3 in the default line.
    QString ELEMENTO = QStringLiteral("30");
    QString DESDOBRO = QStringLiteral("01");
    QString LICIT = QStringLiteral("PREGAO PRESENCIAL");
    // Becomes 000122014: 12 zero-filled to five digits, and 14 read as 2014.
    QString PROCLIC = QStringLiteral("12/14");
    // OR gives type 1.
    QString TPEM = QStringLiteral("OR");
    QDate DATAE = QDate(2014, 3, 10);
    // Text, parsed in Insere: 1234.50 is written as 0000000001234,50.
    QString VADEM = QStringLiteral("1234.50");
    // An fb::Value so a test can store null, which makes history 1 NADA INFORMADO.
    fb::Value PRODU = QStringLiteral("Aquisição de material de expediente");
    // Null by default; a key here together with a negative value keeps the row out of the
    // commitment file, as the first test shows.
    fb::Value PKEMPA;
    QDate DTLIQ;
};

// One line of "Empenhos.txt" as the court expects it, field by field; the
// defaults are the line of the ordinary commitment above.
struct EmpenhoEsperado
{
    // Entity 1's unit gestora in a run of managing unit 201009.
    QString ug = QStringLiteral("201001");
    QString ano = QStringLiteral("2014");
    // Court code 2010 of unit 02001, zero-filled.
    QString unidade = QStringLiteral("02010");
    QString funcao = QStringLiteral("04");
    QString subfuncao = QStringLiteral("122");
    QString programa = QStringLiteral("0002");
    QString projativ = QStringLiteral("2001");
    QString categoria = QStringLiteral("3");
    QString grupo = QStringLiteral("3");
    QString modalidade = QStringLiteral("90");
    QString elemento = QStringLiteral("30");
    // From the classification's court code 3.3.90.30.05.
    QString subElemento = QStringLiteral("05");
    // PREGAO PRESENCIAL gives 00.
    QString modalidadeLicitacao = QStringLiteral("00");
    QString numeroLicitacao = QStringLiteral("000122014");
    QString numero = QStringLiteral("0152014");
    QString tipo = QStringLiteral("1");
    // Day, month and year as ddMMyyyy.
    QString data = QStringLiteral("10032014");
    QString valor = QStringLiteral("0000000001234,50");
    // Uppercased with the accents of "Aquisição" removed.
    QString historico1 = QStringLiteral("AQUISICAO DE MATERIAL DE EXPEDIENTE");   // blank-padded to 255
    // Written when a history field has no text; the default text fits in 255, so the second field
    // gets this.
    QString historico2 = QStringLiteral("NADA INFORMADO");
    QString credor = QStringLiteral("08888888000101");
    QString classe = QStringLiteral("3");
    QString obra = QStringLiteral("00000000");
    QString fonte = QStringLiteral("00");
    // Entity 1's authoriser registered last by the end of March, on 15 March.
    QString ordenador = QStringLiteral("22222222222");

    // Turns these fields into the 27-field layout of the commitment file.
    LinhaEsperada linha() const;
};

// One line of "Estorno.txt", field by field.
struct EstornoEsperado
{
    QString ug = QStringLiteral("201001");
    QString ano = QStringLiteral("2014");
    QString unidade = QStringLiteral("02010");
    // From here on, fields have no default and are set by each test.
    QString numeroEstorno;
    QString numero;
    QString data;
    QString valor;
    QString motivo;   // blank-padded to 120
    QString liquidado;

    LinhaEsperada linha() const;
};

// Fixture for the commitment tests: the constructor fills the registers and court tables before
// each test body, and the helpers add rows and read the log.
class EscritoresEmpenho : public EscritoresSagres
{
protected:
    // Runs for each test, since each test gets a fresh fixture object, so the registers are
    // rebuilt every time.
    EscritoresEmpenho();

    // Inserts one DESPES row from d and leaves the other tables as they are.
    void Insere(const Despesa &d) const;
    // The log's entries; every one of the subject EMPENHOS.
    std::vector<EntradaLog> Log() { return EscritoresSagres::Log(QStringLiteral("EMPENHOS")); }

    // Solution for faults fixed in the commitment itself, such as an invalid element or
    // sub-element.
    inline static const QString kSolucaoEmpenho =
        QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");
    // Solution for a missing authoriser CPF for the entity.
    inline static const QString kSolucaoOrdenador =
        QStringLiteral("INFORME NESSE MODULO, MENU CADASTROS, >CADASTRO DE ORDENADORES DE DESPESAS (POR UNIDADE ORÇAMENTÁRIA)");
    // Solution for a classification with no court sub-element.
    inline static const QString kSolucaoRelacao =
        QStringLiteral("INFORME NESSE MODULO, MENU RELACIONAMENTO DAS TABELAS, >RELACIONAMENTO DE SUBELEMENTOS");
    // Solution for a creditor without a valid CPF or CNPJ.
    inline static const QString kSolucaoCredor =
        QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES");
};

namespace teste_empenhos {

// The host's registers of the month, the same for every test.
inline void PreparaCadastros(fb::Attachment &c)
{
    using namespace sagres;
    using namespace Qt::Literals::StringLiterals;
    // Emptying comes first, so each call leaves exactly the rows below.
    for (const char *tabela : {"DESPES", "DESDIS", "DESFOR", "VINCODIGO", "TABCATEC", "CADOBRA", "TABUNIDADE",
                               "RURAD_ORDENADOR"})
        c.execute(u"DELETE FROM "_s + QLatin1String(tabela));

    const QString unidade = u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('1', '02', ?, ?, ?, ?)"_s;
    c.execute(unidade, {u"01"_s, u"02001"_s, u"SECRETARIA DE ADMINISTRACAO"_s, u"2010"_s});
    c.execute(unidade, {u"02"_s, u"02002"_s, u"CAMARA"_s, u"2020"_s});

    // Fichas: 10 and 50 of entity 1 (50 in a unit without court code), 20 of
    // entity 2, 30 extra-budget, 40 of entity 3, outside the managing unit.
    const QString ficha = u"INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CODLO, EXTRA) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s;
    c.execute(ficha, {10, 1, u"04"_s, u"122"_s, u"2"_s, u"2001"_s, u"02001"_s, u"N"_s});
    c.execute(ficha, {20, 2, u"01"_s, u"031"_s, u"1"_s, u"2002"_s, u"02002"_s, u"N"_s});
    c.execute(ficha, {30, 1, u"04"_s, u"122"_s, u"2"_s, u"2001"_s, u"02001"_s, u"S"_s});
    c.execute(ficha, {40, 3, u"04"_s, u"122"_s, u"2"_s, u"2001"_s, u"02001"_s, u"N"_s});
    // CODLO 09999 has no TABUNIDADE row, so the unit is written as 00000 with a message.
    c.execute(ficha, {50, 1, u"04"_s, u"122"_s, u"2"_s, u"2001"_s, u"09999"_s, u"N"_s});

    const QString credor = u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (?, ?, ?)"_s;
    c.execute(credor, {501, u"PAPELARIA"_s, u"08.888.888/0001-01"_s});
    c.execute(credor, {502, u"SEM DOCUMENTO"_s, fb::Value()});
    c.execute(credor, {503, u"DOCUMENTO EM BRANCO"_s, u"  -  "_s});
    c.execute(credor, {504, u"PESSOA FISICA"_s, u"123.456.789-09"_s});

    const QString vinculo = u"INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('1', ?, ?)"_s;
    c.execute(vinculo, {u"001"_s, u"00"_s});
    c.execute(vinculo, {u"002"_s, fb::Value()});

    const QString catec = u"INSERT INTO TABCATEC (CATEC, ELEMENTO, DESDOBRO, NOME, COD_TCE) VALUES (?, ?, ?, ?, ?)"_s;
    c.execute(catec, {u"3.3.90.30.01"_s, u"30"_s, u"01"_s, u"MATERIAL DE CONSUMO"_s, u"3.3.90.30.05"_s});
    c.execute(catec, {u"3.3.90.30.07"_s, u"30"_s, u"07"_s, u"GENEROS ALIMENTICIOS"_s, u"3.3.90.30.07"_s});
    c.execute(catec, {u"3.3.90.39.01"_s, u"39"_s, u"1"_s, u"SERVICOS DE TERCEIROS"_s, fb::Value()});
    c.execute(catec, {u"3.3.90.36.03"_s, u"36"_s, u"03"_s, u"PESSOA FISICA"_s, u"3.3.90.36.03"_s});
    c.execute(catec, {u"3.1.90.11.01"_s, u"11"_s, u"01"_s, u"VENCIMENTOS"_s, u"3.1.90.11.01"_s});
    c.execute(catec, {u"3.3.90.14.01"_s, u"14"_s, u"01"_s, u"DIARIAS"_s, u"3.3.90.14.01"_s});

    c.execute(u"INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, ANO) VALUES (12, '7', '2013')"_s);

    // Entity 1 has authorisers before the year, in January, in March, after
    // the period and without a date; entity 2 has none.
    const QString ordenador = u"INSERT INTO RURAD_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) VALUES (?, ?, ?, ?)"_s;
    c.execute(ordenador, {u"44444444444"_s, u"1"_s, u"DO ANO ANTERIOR"_s, QDate(2013, 12, 31)});
    c.execute(ordenador, {u"11111111111"_s, u"1"_s, u"DE JANEIRO"_s, QDate(2014, 1, 10)});
    c.execute(ordenador, {u"22222222222"_s, u"1"_s, u"DE MARCO"_s, QDate(2014, 3, 15)});
    c.execute(ordenador, {u"33333333333"_s, u"1"_s, u"DE ABRIL"_s, QDate(2014, 4, 1)});
    // A null date; the month tests show it is never the one chosen.
    c.execute(ordenador, {u"55555555555"_s, u"1"_s, u"SEM DATA"_s, QDate()});
}

} // namespace teste_empenhos


// Registers first, then the two XML tables the export reads for the 2014 run.
inline EscritoresEmpenho::EscritoresEmpenho()
{
    using namespace sagres;
    using namespace Qt::Literals::StringLiterals;
    teste_empenhos::PreparaCadastros(*m_conexao);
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

// The fixed VINGRUPO '1' matches the VINCODIGO rows, which are all inserted with group 1.
inline void EscritoresEmpenho::Insere(const Despesa &d) const
{
    using namespace sagres;
    using namespace Qt::Literals::StringLiterals;
    m_conexao->execute(
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, VINGRUPO, VINCODIGO, CATEC, CODOBRA, CATEGORIA, GRUPO, "
        "MODALIDADE, ELEMENTO, DESDOBRO, LICIT, PROCLIC, TPEM, DATAE, VADEM, PRODU, PKEMPA, DTLIQ) "
        "VALUES (?, ?, ?, ?, '1', ?, ?, ?, '3', ?, '90', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        {d.PKEMP, d.NEMPG, d.FICHA, d.CODIF, d.VINCODIGO, d.CATEC, d.CODOBRA, d.GRUPO, d.ELEMENTO, d.DESDOBRO,
         d.LICIT, d.PROCLIC, d.TPEM, d.DATAE, *fb::Decimal::parse(d.VADEM), d.PRODU, d.PKEMPA, d.DTLIQ});
}

// The order and widths here are the file's layout: moving or resizing one field shifts every later
// one and breaks the 637 checks.
inline LinhaEsperada EmpenhoEsperado::linha() const
{
    using namespace sagres;
    using namespace Qt::Literals::StringLiterals;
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

// The year here uses the kind "ano", where the commitment line uses "bruto".
inline LinhaEsperada EstornoEsperado::linha() const
{
    using namespace sagres;
    using namespace Qt::Literals::StringLiterals;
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
