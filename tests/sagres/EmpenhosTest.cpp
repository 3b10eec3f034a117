/*
 * Runs the commitment export against the fixture's March 2014 registers and checks three things:
 * the written file, compared field by field, the log entries, and the status events. Each test
 * inserts DESPES rows with Insere and may change the context or the court tables. It then calls
 * Executa and compares the file with lines built by EmpenhoEsperado::linha, the log with Entrada
 * values, and m_status.eventos with the expected sequence. Looping tests empty DESPES and recreate
 * the log before each run, so one case's rows and entries never reach the next. The field helpers
 * NumeroLicitacao, ModalidadeLicitacao, TipoEmpenho and ClasseObjeto are also checked directly,
 * from tables of input and expected field.
 */
#include "EmpenhosTeste.h"

#include "sagres/ContextoExecucao.h"
#include "sagres/Empenhos.h"
#include "sagres/ErroSagres.h"

#include <functional>

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

// Only the default commitment and the one dated 31 March reach the file. The extra-budget ficha
// 30, entity 3's ficha 40, the April date and the negative row with PKEMPA are all left out. The
// 637 is the sum of the widths in EmpenhoEsperado::linha:
// 6+4+5+2+3+4+4+6+1+1+2+2+2+2+9+7+1+8+16+255+255+14+1+8+2+11+6.
TEST_F(EscritoresEmpenho, EmpenhoComumNumaLinhaDe637SoDoMesDasEntidadesEOrcamentario)
{
    // Insere({}) writes the default Despesa: commitment 15/2014 on ficha 10 of entity 1, dated 10
    // March, with PKEMP 1.
    Insere({});
    Despesa extra;   // extra-budget ficha
    extra.PKEMP = 2, extra.NEMPG = u"16/2014"_s, extra.FICHA = 30;
    Insere(extra);
    Despesa outraUnidade;   // entity 3 belongs to another managing unit
    outraUnidade.PKEMP = 3, outraUnidade.NEMPG = u"17/2014"_s, outraUnidade.FICHA = 40;
    Insere(outraUnidade);
    Despesa abril;
    abril.PKEMP = 4, abril.NEMPG = u"18/2014"_s, abril.DATAE = QDate(2014, 4, 1);
    Insere(abril);
    Despesa anulacao;   // goes to the annulment file
    // PKEMPA holds 1, the PKEMP of the default row, and VADEM is negative.
    anulacao.PKEMP = 5, anulacao.NEMPG = u"19/2014"_s, anulacao.VADEM = u"-10.00"_s, anulacao.PKEMPA = 1;
    Insere(anulacao);
    Despesa ultimoDia;
    ultimoDia.PKEMP = 6, ultimoDia.NEMPG = u"14/2014"_s, ultimoDia.DATAE = QDate(2014, 3, 31);
    Insere(ultimoDia);

    Executa(u"Empenhos"_s);

    // 14/2014 comes before 15/2014 although its date is later and its PKEMP higher. The number
    // drops its slash and is zero-filled to 7: "14/2014" becomes "0142014".
    EmpenhoEsperado noUltimoDia;
    noUltimoDia.numero = u"0142014"_s, noUltimoDia.data = u"31032014"_s;
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Empenhos.txt"_s), 637, {noUltimoDia.linha(), EmpenhoEsperado().linha()}));
    EXPECT_EQ(Log(), std::vector<EntradaLog>{});
    // The file name carries 201009, 03 and 2014 from the run's managing unit and period. "linhas
    // 2" counts only the two written lines, and "estado 1" follows a run with no log entry.
    EXPECT_EQ(m_status.eventos, (std::vector<std::string>{"novo 201009032014Empenhos.txt", "legenda [16. EMPENHOS ]",
                                                           "linhas 2", "linha", "linha", "arquivo",
                                                           "estado 1 com colunas", "mensagens"}));
}

// One commitment per case, in the month's ordinary setting but for what the
// case changes; the line and the log are compared whole.
struct CasoEmpenho
{
    // Shown by SCOPED_TRACE, so a failing expectation names its case.
    const char *nome;
    // Applied to a default Despesa before it is inserted.
    std::function<void(Despesa &)> despesa;
    // Applied to a default EmpenhoEsperado, so every field the case does not set must still come
    // out as the ordinary line.
    std::function<void(EmpenhoEsperado &)> linha;
    // Entries of subject EMPENHOS. The vector comparison needs both count and order to match.
    std::vector<EntradaLog> log;
    // Entries of the court codes the line could not send as they are.
    std::vector<EntradaLog> codigos = {};
};

TEST_F(EscritoresEmpenho, CadaCasoNaLinhaENoLog)
{
    const QString semTce = u"SUB ELEMENTO DO TCE NÃO INFORMADO"_s;
    // 300 characters: the 255 'a' fill history 1 and the 45 'b' go to history 2, both uppercased
    // in the expected line.
    const QString texto300 = QString(255, u'a') + QString(45, u'b');
    // 600 characters: only 510 fit in the two 255-wide fields, so the 90 'c' are dropped.
    const QString texto600 = QString(255, u'a') + QString(255, u'b') + QString(90, u'c');
    const CasoEmpenho casos[] = {
        {"credor sem documento", [](Despesa &d) { d.CODIF = 502; },
         [](EmpenhoEsperado &e) { e.credor = u"00000000000502"_s; },
         {Entrada(15, u"502"_s, u"CPF/CNPJ DO CREDOR INVALIDO"_s, kSolucaoCredor)}},
        {"documento do credor so com pontuacao", [](Despesa &d) { d.CODIF = 503; },
         [](EmpenhoEsperado &e) { e.credor = u"00000000000503"_s; },
         {Entrada(15, u"503"_s, u"CPF/CNPJ DO CREDOR INVALIDO"_s, kSolucaoCredor)}},
        {"credor pessoa fisica", [](Despesa &d) { d.CODIF = 504; },
         [](EmpenhoEsperado &e) { e.credor = u"00012345678909"_s; }, {}},
        {"entidade sem ordenador", [](Despesa &d) { d.FICHA = 20; },
         [](EmpenhoEsperado &e) {
             // Ficha 20 belongs to entity 2. That gives unit gestora 201002 and the CAMARA unit,
             // whose court code 2020 is zero-filled to 02020, plus that ficha's function codes.
             // Entity 2 has no authoriser, so the CPF is all zeros and logged.
             e.ug = u"201002"_s, e.unidade = u"02020"_s, e.funcao = u"01"_s, e.subfuncao = u"031"_s;
             e.programa = u"0001"_s, e.projativ = u"2002"_s, e.ordenador = u"00000000000"_s;
         },
         {Entrada(15, u"15/2014"_s, u"CPF DO ORDENADOR INVALIDO PARA ENTIDADE: 2"_s, kSolucaoOrdenador)}},
        {"unidade orcamentaria sem codigo do TCE", [](Despesa &d) { d.FICHA = 50; },
         [](EmpenhoEsperado &e) { e.unidade = u"00000"_s; }, {},
         {Entrada(14, u"EMPENHO 15/2014 / UNIDADE ORCAMENTARIA"_s,
                  u"UNIDADE ORCAMENTARIA NÃO INFORMADO (GRAVADO [00000])"_s,
                  u"INFORME O CÓDIGO DO TCE DA UNIDADE NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA, "
                  "UNIDADE ORÇAMENTÁRIA"_s)}},
        {"obra cadastrada", [](Despesa &d) { d.CODOBRA = 12; },
         [](EmpenhoEsperado &e) { e.obra = u"00122013"_s; }, {}},
        {"obra sem cadastro", [](Despesa &d) { d.CODOBRA = 99; }, [](EmpenhoEsperado &) {}, {}},
        {"vinculo sem fonte do TCE", [](Despesa &d) { d.VINCODIGO = u"002"_s; },
         [](EmpenhoEsperado &e) { e.fonte = u"00"_s; }, {},
         {Entrada(14, u"EMPENHO 15/2014 / FONTE DE RECURSO"_s, u"FONTE DE RECURSO NÃO INFORMADO (GRAVADO [00])"_s,
                  u"INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> "
                  "\"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\""_s)}},
        {"subelemento de um digito vai com o codigo da tabela",
         [](Despesa &d) { d.CATEC = u"3.3.90.39.01"_s, d.ELEMENTO = u"39"_s, d.DESDOBRO = u"1"_s; },
         [](EmpenhoEsperado &e) { e.elemento = u"39"_s, e.subElemento = u"01"_s, e.classe = u"1"_s; },
         {Entrada(15, u"3.3.90.39"_s, semTce, kSolucaoRelacao)}},
        {"subelemento fora da tabela cai em 99",
         [](Despesa &d) { d.CATEC = u"3.3.90.30.07"_s, d.DESDOBRO = u"07"_s; },
         [](EmpenhoEsperado &e) { e.subElemento = u"99"_s; }, {}},
        {"subelemento e 99 fora da tabela",
         [](Despesa &d) { d.CATEC = u"3.3.90.36.03"_s, d.ELEMENTO = u"36"_s, d.DESDOBRO = u"03"_s; },
         [](EmpenhoEsperado &e) { e.elemento = u"36"_s, e.subElemento = u"99"_s, e.classe = u"1"_s; },
         {Entrada(15, u"15/2014"_s, u"SUBELEMENTO INFORMADO NO EMPENHO - [36 (99) ] NÃO É VÁLIDO"_s,
                  kSolucaoEmpenho)}},
        {"elemento fora da tabela",
         [](Despesa &d) { d.CATEC = u"3.3.90.14.01"_s, d.ELEMENTO = u"14"_s; },
         [](EmpenhoEsperado &e) { e.elemento = u"14"_s, e.subElemento = u"01"_s, e.classe = u"7"_s; },
         {Entrada(14, u"15/2014"_s, u"ELEMENTO INFORMADO NO EMPENHO - [14] NÃO É VÁLIDO"_s, kSolucaoEmpenho)}},
        {"pessoal", [](Despesa &d) { d.CATEC = u"3.1.90.11.01"_s, d.GRUPO = u"1"_s, d.ELEMENTO = u"11"_s; },
         [](EmpenhoEsperado &e) { e.grupo = u"1"_s, e.elemento = u"11"_s, e.subElemento = u"01"_s, e.classe = u"6"_s; },
         {}},
        {"grupo 1 com elemento 39: o grupo decide",
         [](Despesa &d) { d.CATEC = u"3.3.90.39.01"_s, d.GRUPO = u"1"_s, d.ELEMENTO = u"39"_s; },
         [](EmpenhoEsperado &e) { e.grupo = u"1"_s, e.elemento = u"39"_s, e.subElemento = u"01"_s, e.classe = u"6"_s; },
         {Entrada(15, u"3.1.90.39"_s, semTce, kSolucaoRelacao)}},
        {"historico vazio", [](Despesa &d) { d.PRODU = fb::Value(); },
         [](EmpenhoEsperado &e) { e.historico1 = u"NADA INFORMADO"_s; }, {}},
        {"historico de 300 caracteres", [&](Despesa &d) { d.PRODU = texto300; },
         [](EmpenhoEsperado &e) { e.historico1 = QString(255, u'A'), e.historico2 = QString(45, u'B'); }, {}},
        {"historico de 600 caracteres", [&](Despesa &d) { d.PRODU = texto600; },
         [](EmpenhoEsperado &e) { e.historico1 = QString(255, u'A'), e.historico2 = QString(255, u'B'); }, {}},
        {"historico com quebras de linha", [](Despesa &d) { d.PRODU = u"Compra de\r\npapel A4\r\n"_s; },
         [](EmpenhoEsperado &e) { e.historico1 = u"COMPRA DEPAPEL A4"_s; }, {}},
        {"tipo de empenho desconhecido", [](Despesa &d) { d.TPEM = u"XX"_s; },
         [](EmpenhoEsperado &e) { e.tipo = u" "_s; }, {}},
        {"licitacao com ano de quatro digitos e inexigibilidade",
         [](Despesa &d) { d.PROCLIC = u"7/2014"_s, d.LICIT = u"INEXIGIBILIDADE"_s; },
         [](EmpenhoEsperado &e) { e.numeroLicitacao = u"000072014"_s, e.modalidadeLicitacao = u"09"_s; }, {}},
        {"licitacao sem ano e sem modalidade", [](Despesa &d) { d.PROCLIC = u"35"_s, d.LICIT = QString(); },
         [](EmpenhoEsperado &e) { e.numeroLicitacao = u"000352014"_s, e.modalidadeLicitacao = u"09"_s; }, {}},
        {"estimativo de valor com centavos", [](Despesa &d) { d.TPEM = u"ES"_s, d.VADEM = u"0.05"_s; },
         [](EmpenhoEsperado &e) { e.tipo = u"2"_s, e.valor = u"0000000000000,05"_s; }, {}},
    };
    // Each case runs alone on a single commitment, so the expected file has exactly one line.
    for (const CasoEmpenho &caso : casos) {
        SCOPED_TRACE(caso.nome);
        m_conexao->execute(u"DELETE FROM DESPES"_s);
        m_log.recria();
        Despesa despesa;
        caso.despesa(despesa);
        Insere(despesa);
        EmpenhoEsperado esperado;
        caso.linha(esperado);

        Executa(u"Empenhos"_s);

        EXPECT_TRUE(ConfereArquivo(Arquivo(u"Empenhos.txt"_s), {esperado.linha()}));
        // Entries are split by subject: check failures under EMPENHOS, and codes the line could
        // not send as stored under the second subject. The record count must equal both together,
        // so no entry of any other subject may appear.
        EXPECT_EQ(EscritoresSagres::LogDe(u"EMPENHOS"_s), caso.log);
        EXPECT_EQ(EscritoresSagres::LogDe(u"EMPENHOS.TXT: CODIGO DO TCE INVALIDO"_s), caso.codigos);
        EXPECT_EQ(std::size_t(m_log.cdsXML_Erros().recordCount()), caso.log.size() + caso.codigos.size());
        // The state is the second-to-last event, just before "mensagens". It is 1 for a run with
        // no entry and 0 once any entry of either subject is logged.
        EXPECT_EQ(m_status.eventos.at(m_status.eventos.size() - 2),
                  caso.log.empty() && caso.codigos.empty() ? "estado 1 com colunas" : "estado 0 com colunas");
    }
}

// Of the entity's authorisers, the one registered last from 1 January up to
// the end of the exported month; one of the previous year or without a date
// never counts.
TEST_F(EscritoresEmpenho, OrdenadorEhOUltimoRegistradoAteOFimDoPeriodo)
{
    // Entity 1's authorisers are dated 31/12/2013, 10/01, 15/03, 01/04 and undated. January and
    // February see only the January one, March picks the one of 15 March, and April and December
    // pick the one of 1 April.
    const struct { int mes; QString ordenador; } casos[] = {
        {1, u"11111111111"_s}, {2, u"11111111111"_s}, {3, u"22222222222"_s}, {4, u"33333333333"_s},
        {12, u"33333333333"_s},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.mes);
        m_conexao->execute(u"DELETE FROM DESPES"_s);
        Despesa despesa;
        // Dated inside each month, so the commitment falls in the period being exported.
        despesa.DATAE = QDate(2014, caso.mes, 10);
        Insere(despesa);
        // Period and file-name prefix change together. The file is then read through CaminhoTXT,
        // because its name carries the month.
        m_ctx.definePeriodo(caso.mes);
        m_ctx.definePrefixo();

        Executa(u"Empenhos"_s);

        EmpenhoEsperado esperado;
        esperado.data = despesa.DATAE.toString(u"ddMMyyyy"_s);
        esperado.ordenador = caso.ordenador;
        EXPECT_TRUE(ConfereArquivo(LeArquivo(m_ctx.CaminhoTXT + u"Empenhos.txt"_s), {esperado.linha()}));
    }
    // No run logs anything: entity 1 has a dated authoriser in the current year by every month
    // tested.
    EXPECT_EQ(Log(), std::vector<EntradaLog>{});

    // Two registered on the same day: the lower CPF, at every run.
    m_conexao->execute(u"INSERT INTO RURAD_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) VALUES (?, '1', ?, ?)"_s,
                       {u"00000000191"_s, u"EMPATADO"_s, QDate(2014, 4, 1)});
    // The context is still on December and DESPES still holds the December commitment from the
    // last pass, hence the date 10122014 below. The new row shares 1 April with 33333333333.
    Executa(u"Empenhos"_s);
    EmpenhoEsperado empatado;
    empatado.data = u"10122014"_s, empatado.ordenador = u"00000000191"_s;
    EXPECT_TRUE(ConfereArquivo(LeArquivo(m_ctx.CaminhoTXT + u"Empenhos.txt"_s), {empatado.linha()}));
}

// The log keeps one entry per subject and key: a classification without a
// court code is reported once, and a commitment that fails two checks shows
// the first of them.
TEST_F(EscritoresEmpenho, LogTemUmaEntradaPorChave)
{
    // Three commitments on ficha 20 of entity 2, which has no authoriser. Two share 3.3.90.39.01,
    // which lacks a court code. The third has element 14, which is absent from the court's element
    // table.
    const struct { int pk; const char *numero; const char *catec; const char *elemento; } despesas[] = {
        {1, "16/2014", "3.3.90.39.01", "39"},
        {2, "17/2014", "3.3.90.39.01", "39"},
        {3, "18/2014", "3.3.90.14.01", "14"},
    };
    std::vector<LinhaEsperada> linhas;
    for (const auto &d : despesas) {
        Despesa despesa;
        despesa.PKEMP = d.pk, despesa.NEMPG = QString::fromLatin1(d.numero), despesa.FICHA = 20;
        despesa.CATEC = QString::fromLatin1(d.catec), despesa.ELEMENTO = QString::fromLatin1(d.elemento);
        Insere(despesa);
        EmpenhoEsperado e;
        e.ug = u"201002"_s, e.unidade = u"02020"_s, e.funcao = u"01"_s, e.subfuncao = u"031"_s;
        e.programa = u"0001"_s, e.projativ = u"2002"_s, e.ordenador = u"00000000000"_s;
        // "16/2014" loses the slash to become "162014", and the prepend below makes it "0162014".
        e.numero = QString(despesa.NEMPG).remove(u'/');
        e.numero.prepend(u'0');
        e.elemento = despesa.ELEMENTO, e.subElemento = u"01"_s;
        // Group 3 with element 39 gives class 1, and with element 14 class 7, as ClasseObjeto's
        // table shows.
        e.classe = e.elemento == u"39"_s ? u"1"_s : u"7"_s;
        linhas.push_back(e.linha());
    }

    Executa(u"Empenhos"_s);

    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Empenhos.txt"_s), linhas));
    const QString semOrdenador = u"CPF DO ORDENADOR INVALIDO PARA ENTIDADE: 2"_s;
    EXPECT_EQ(Log(), (std::vector<EntradaLog>{
                         Entrada(15, u"16/2014"_s, semOrdenador, kSolucaoOrdenador),
                         Entrada(15, u"3.3.90.39"_s, u"SUB ELEMENTO DO TCE NÃO INFORMADO"_s, kSolucaoRelacao),
                         Entrada(15, u"17/2014"_s, semOrdenador, kSolucaoOrdenador),
                         Entrada(14, u"18/2014"_s, u"ELEMENTO INFORMADO NO EMPENHO - [14] NÃO É VÁLIDO"_s,
                                 kSolucaoEmpenho),
                     }));
    // After these entries the log reports an error state.
    EXPECT_TRUE(m_log.COM_ERRO());
}

// A sub-element the court's table lacks, with no "other" one either, is
// reported for every commitment that carries it.
TEST_F(EscritoresEmpenho, SubelementoInvalidoEhRegistradoEmCadaEmpenho)
{
    std::vector<LinhaEsperada> linhas;
    // Element 36 has only sub 01 in the court table and no 99, so each line gets 99 and each
    // commitment gets its own entry. The shared classification key in the test above gets only
    // one.
    for (int pk : {1, 2}) {
        Despesa despesa;
        despesa.PKEMP = pk, despesa.NEMPG = u"%1/2014"_s.arg(15 + pk);
        despesa.CATEC = u"3.3.90.36.03"_s, despesa.ELEMENTO = u"36"_s, despesa.DESDOBRO = u"03"_s;
        Insere(despesa);
        EmpenhoEsperado e;
        // For pk 1: "0" + "16" + "2014" gives "0162014".
        e.numero = u"0"_s + QString::number(15 + pk) + u"2014"_s, e.elemento = u"36"_s, e.subElemento = u"99"_s, e.classe = u"1"_s;
        linhas.push_back(e.linha());
    }

    Executa(u"Empenhos"_s);

    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Empenhos.txt"_s), linhas));
    const QString erro = u"SUBELEMENTO INFORMADO NO EMPENHO - [36 (99) ] NÃO É VÁLIDO"_s;
    EXPECT_EQ(Log(), (std::vector<EntradaLog>{Entrada(15, u"16/2014"_s, erro, kSolucaoEmpenho),
                                               Entrada(15, u"17/2014"_s, erro, kSolucaoEmpenho)}));
}

// The element table may be missing: its check is then not made. Without the
// sub-element table (the run does not start so) the host's code goes as stored.
TEST_F(EscritoresEmpenho, TabelaDoTceAusenteNaoEhVerificada)
{
    Despesa elemento14;
    elemento14.CATEC = u"3.3.90.14.01"_s, elemento14.ELEMENTO = u"14"_s;
    Insere(elemento14);
    // Only the element table goes. The sub-element table still lists 14/01, so the line matches
    // the one written with the table present, but nothing is logged.
    m_tabelas.Remove(u"RURAD_ELEMDESP_2013.XML"_s);

    Executa(u"Empenhos"_s);

    EmpenhoEsperado esperado;
    esperado.elemento = u"14"_s, esperado.subElemento = u"01"_s, esperado.classe = u"7"_s;
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Empenhos.txt"_s), {esperado.linha()}));
    EXPECT_EQ(Log(), std::vector<EntradaLog>{});

    // Second run on the same fixture, with both court tables removed.
    m_conexao->execute(u"DELETE FROM DESPES"_s);
    Despesa umDigito;
    umDigito.CATEC = u"3.3.90.39.01"_s, umDigito.ELEMENTO = u"39"_s, umDigito.DESDOBRO = u"1"_s;
    Insere(umDigito);
    m_tabelas.Remove(u"RURAD_SUBELEMDESP_2013.XML"_s);

    Executa(u"Empenhos"_s);

    // A court code of digits is zero-filled to its field, as every file reads it.
    esperado.elemento = u"39"_s, esperado.subElemento = u"01"_s, esperado.classe = u"1"_s;
    // esperado is reused from the first run, so only the classification fields are changed above.
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Empenhos.txt"_s), {esperado.linha()}));
}

TEST_F(EscritoresEmpenho, TabelaDoTceSemAColunaParaAGeracaoComMensagem)
{
    Insere({});
    // Replaces the fixture's sub-element table with one that has ELEMENTO and DESCRICAO but no SUB
    // column.
    m_tabelas.Grava(u"RURAD_SUBELEMDESP_2013.XML"_s, {u"ELEMENTO"_s, u"DESCRICAO"_s}, {{u"30"_s, u"Outros"_s}});
    // Executa must throw ErroSagres; reaching FAIL means the table was accepted.
    try {
        Executa(u"Empenhos"_s);
        FAIL() << "a tabela sem SUB foi aceita";
    } catch (const ErroSagres &e) {
        EXPECT_TRUE(e.text().contains(u"não traz a coluna SUB"_s)) << e.text().toStdString();
        // The message ends with a carriage return followed by the instruction to reinstall the
        // auxiliary files.
        EXPECT_TRUE(e.text().endsWith(u"\rInstale de novo os Arquivos Auxiliares (KELMOR)."_s)) << e.text().toStdString();
    }
}

TEST_F(EscritoresEmpenho, ConsolidadoLevaTodasAsEntidades)
{
    Insere({});
    Despesa outraUnidade;
    outraUnidade.PKEMP = 2, outraUnidade.NEMPG = u"16/2014"_s, outraUnidade.FICHA = 40;
    Insere(outraUnidade);
    // Consolidated mode also exports the commitments of entities outside the managing unit.
    m_ctx.janela.chConsolidado = true;

    Executa(u"Empenhos"_s);

    EmpenhoEsperado daEntidade3;   // no managing unit: the one typed
    daEntidade3.ug = u"201009"_s, daEntidade3.numero = u"0162014"_s, daEntidade3.ordenador = u"00000000000"_s;
    // Ficha 40 has the same function, programme and unit codes as ficha 10. Entity 3's line
    // therefore differs from the default only in unit gestora, number and authoriser, and it
    // follows the default line.
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"Empenhos.txt"_s), {EmpenhoEsperado().linha(), daEntidade3.linha()}));
    EXPECT_EQ(Log(), (std::vector<EntradaLog>{Entrada(15, u"16/2014"_s, u"CPF DO ORDENADOR INVALIDO PARA ENTIDADE: 3"_s,
                                                      kSolucaoOrdenador)}));
}

TEST_F(EscritoresEmpenho, MesSemMovimentoDeixaOsDoisArquivosVaziosNoEstado3)
{
    Despesa abril;
    abril.DATAE = QDate(2014, 4, 2);
    Insere(abril);
    // A stale file with the run's name is written first, so the test shows that the run empties it
    // instead of leaving it.
    GravaArquivo(m_saida.path() + u"/201009032014Empenhos.txt"_s, "antigo\r\n");

    Executa(u"Empenhos"_s);
    Executa(u"Estorno"_s);

    EXPECT_EQ(Arquivo(u"Empenhos.txt"_s), QByteArray());
    EXPECT_EQ(Arquivo(u"Estorno.txt"_s), QByteArray());
    // Neither run emits "linhas" or "linha", and each ends in state 3.
    EXPECT_EQ(m_status.eventos,
              (std::vector<std::string>{"novo 201009032014Empenhos.txt", "legenda [16. EMPENHOS ]", "arquivo",
                                        "estado 3", "mensagens", "novo 201009032014Estorno.txt",
                                        "legenda [17. ESTORNO ]", "arquivo", "estado 3", "mensagens"}));
    // m_comLinhas stays false after two runs that wrote no line.
    EXPECT_FALSE(m_comLinhas);
}

TEST(CamposEmpenho, NumeroDaLicitacao)
{
    // Every result has 9 characters. A number zero-filled to five digits is followed by a
    // four-digit year: "12/14" gives 000122014, "9/99" gives 000091999, and "123456/98" keeps
    // 23456. Without a slash the second argument is the year: "35" gives 000352014. Blanks around
    // the parts are ignored. A trailing slash, a second slash or a year that is not digits leaves
    // the number blank-padded: "12/abc" gives "12       ".
    const struct { const char *numlic; const char *campo; } casos[] = {
        {"", "000000000"},
        {"   ", "000000000"},
        {"12/14", "000122014"},
        {"123456/98", "234561998"},
        {"9/99", "000091999"},
        {"7/2014", "000072014"},
        {"7/1999", "000071999"},
        {" 12/ 14 ", "000122014"},
        {"2014/05", "020142005"},
        {"1/0123456789", "120012345"},
        {"35", "000352014"},
        {"123456", "123456201"},
        {"12/", "12       "},
        {"12/2014/1", "12       "},
        {"12/abc", "12       "},
    };
    for (const auto &c : casos)
        EXPECT_EQ(NumeroLicitacao(QString::fromLatin1(c.numlic), u"2014"_s), QString::fromLatin1(c.campo)) << c.numlic;
}

TEST(CamposEmpenho, ModalidadeDaLicitacao)
{
    // Matching accepts accented and unaccented uppercase forms but not lowercase: "pregao" gives
    // 09. In "CONVITE PARA PREGAO" the pregão code 00 wins over convite's 03. Dispensa,
    // inexigibilidade and an empty text all give 09.
    const struct { QString licit; const char *codigo; } casos[] = {
        {u"PREGAO PRESENCIAL"_s, "00"}, {u"PREGÃO ELETRÔNICO"_s, "00"}, {u"CONCORRENCIA PUBLICA"_s, "01"},
        {u"TOMADA DE PRECOS"_s, "02"}, {u"CONVITE"_s, "03"}, {u"CONCURSO"_s, "04"}, {u"LEILAO"_s, "05"},
        {u"CONVITE PARA PREGAO"_s, "00"}, {u"DISPENSA"_s, "09"}, {u"INEXIGIBILIDADE"_s, "09"},
        {QString(), "09"}, {u"pregao"_s, "09"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ModalidadeLicitacao(c.licit), QString::fromLatin1(c.codigo)) << c.licit.toStdString();
}

TEST(CamposEmpenho, TipoDoEmpenhoEClasseDoObjeto)
{
    // Only the uppercase codes shown are known. Unknown, lowercase and empty codes give an empty
    // string, which the line writes as a single blank.
    const struct { const char *tpem, *tipo; } tipos[] = {
        {"OR", "1"}, {"AD", "1"}, {"ES", "2"}, {"RD", "2"}, {"GL", "3"}, {"XX", ""}, {"or", ""}, {"", ""},
    };
    for (const auto &c : tipos)
        EXPECT_EQ(TipoEmpenho(QString::fromLatin1(c.tpem)), QString::fromLatin1(c.tipo)) << c.tpem;

    // Group 1 gives class 6 whatever the element. Otherwise the element decides: 35, 36 and 39
    // give 1, 30 and 52 give 3, 51 gives 4, and anything else, empty included, gives 7.
    const struct { const char *grupo, *elemento, *classe; } classes[] = {
        {"1", "39", "6"}, {"1", "11", "6"}, {"3", "35", "1"}, {"3", "36", "1"}, {"3", "39", "1"},
        {"3", "30", "3"}, {"4", "52", "3"}, {"4", "51", "4"}, {"3", "14", "7"}, {"3", "", "7"},
    };
    for (const auto &c : classes)
        EXPECT_EQ(ClasseObjeto(QString::fromLatin1(c.grupo), QString::fromLatin1(c.elemento)),
                  QString::fromLatin1(c.classe))
            << c.grupo << " " << c.elemento;
}

} // namespace

namespace {

// The register keeps the entity's number as text: blanks and leading zeros
// aside, it names the entity ("01" and " 1 " are entity 1); a value that is
// not a number names none and the file is written as usual. Entity 1's
// register holds only the case's rows.
TEST_F(EscritoresEmpenho, OrdenadorPeloNumeroDaEntidadeGuardadoComoTexto)
{
    // One RURAD_ORDENADOR row, with the entity number kept as text in UNIDADE.
    struct Ordenador { const char *CODIGO, *UNIDADE; QDate DTPRESTACAO; };
    const QString semOrdenador = u"CPF DO ORDENADOR INVALIDO PARA ENTIDADE: 1"_s;
    const struct
    {
        const char *nome;
        std::vector<Ordenador> ordenadores;
        const char *ordenador;   // on the line
        std::vector<EntradaLog> log;
    } casos[] = {
        {"com zero a esquerda", {{"52998224725", "01", QDate(2014, 3, 5)}}, "52998224725", {}},
        {"entre brancos", {{"52998224725", " 1 ", QDate(2014, 3, 5)}}, "52998224725", {}},
        {"que nao e numero, depois do da entidade",
         {{"52998224725", "01", QDate(2014, 3, 5)}, {"99999999999", "ABC", QDate(2014, 3, 20)}}, "52998224725", {}},
        {"so o que nao e numero", {{"99999999999", "ABC", QDate(2014, 3, 5)}}, "00000000000",
         {Entrada(15, u"15/2014"_s, semOrdenador, kSolucaoOrdenador)}},
        {"de outra entidade", {{"52998224725", "10", QDate(2014, 3, 5)}}, "00000000000",
         {Entrada(15, u"15/2014"_s, semOrdenador, kSolucaoOrdenador)}},
    };
    // The same default commitment serves every case; only the authoriser register changes between
    // runs.
    Insere({});
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        m_conexao->execute(u"DELETE FROM RURAD_ORDENADOR"_s);
        for (const Ordenador &o : c.ordenadores)
            m_conexao->execute(
                u"INSERT INTO RURAD_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) VALUES (?, ?, 'ORDENADOR', ?)"_s,
                {QString::fromLatin1(o.CODIGO), QString::fromLatin1(o.UNIDADE), o.DTPRESTACAO});
        // Recreated so one case's missing-authoriser entry does not appear in the next case's log.
        m_log.recria();

        Executa(u"Empenhos"_s);

        EmpenhoEsperado esperado;
        esperado.ordenador = QString::fromLatin1(c.ordenador);
        // In the third case the "ABC" row is dated 20 March, later than entity 1's 5 March row,
        // yet 52998224725 is still written.
        EXPECT_TRUE(ConfereArquivo(Arquivo(u"Empenhos.txt"_s), 637, {esperado.linha()}));
        EXPECT_EQ(Log(), c.log);
    }
}

// With the fixture's authorisers of entity 1, a later one stored under a
// value that is not a number takes no entity's place.
TEST_F(EscritoresEmpenho, OrdenadorDeEntidadeQueNaoEhNumeroNaoEncerraAGeracao)
{
    // Dated 20 March, after the fixture's 15 March authoriser 22222222222, which the default line
    // still expects.
    m_conexao->execute(u"INSERT INTO RURAD_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) VALUES (?, ?, ?, ?)"_s,
                       {u"99999999999"_s, u"ABC"_s, u"SEM ENTIDADE"_s, QDate(2014, 3, 20)});
    Insere({});
    Executa(u"Empenhos"_s);
    EXPECT_TRUE(ConfereArquivo(LeArquivo(m_ctx.CaminhoTXT + u"Empenhos.txt"_s), {EmpenhoEsperado().linha()}));
}

} // namespace
