/*
 * Checks the bank-account register writer and the account-to-resource-source writer against the
 * test database. Each register case edits one default account and the March 2014 context, inserts
 * the account, runs "CadastroContas", then compares the whole file, the log under two subjects and
 * the final state. The resource-source test inserts several accounts at once and checks the line
 * order, the status events and the empty result when no account of the month remains.
 */
#include "BancosTeste.h"

#include "sagres/ContextoExecucao.h"

#include <functional>

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

// Log subject of the account entries. The solution texts below are compared verbatim, including
// the leading blank of the second one.
const QString kTipoConta = u"CADASTRO DE CONTA BANCARIA"_s;
const QString kSolucaoConta = u"INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO"_s;
const QString kSolucaoNumeroConta = u" VERIFIQUE O NÚMERO DA CONTA, POIS A INFORMAÇÃO NÃO PARECER SER VALIDA, INFORME NO "
                                    "MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO"_s;

// The bank-account line of one account, as the court expects it; the defaults
// are the line of the ordinary account.
struct CadastroEsperado
{
    // False means the writer must leave the file empty rather than write this line.
    bool enviada = true;
    QString ug = u"201001"_s;
    QString conta = u"000000123456"_s;
    // Stays "1" when the account closes before the month or on its first day, and becomes "0" when
    // it closes on day 2 or later.
    QString encerrada = u"1"_s;
    QString banco = u"001"_s;
    QString agencia = u"012345"_s;
    QString titulo = u"CONTA MOVIMENTO FPM"_s;
};

// prepara edits the account and the context before insertion, linha edits the expected line, and
// log holds the exact entries expected under kTipoConta.
struct CasoConta
{
    const char *nome;
    std::function<void(ContaBancaria &, ContextoExecucao &)> prepara;
    std::function<void(CadastroEsperado &)> linha;
    std::vector<EntradaLog> log;
    // The account left out by the file's statement: told as not exported.
    std::vector<EntradaLog> naoExportada = {};
};

// An entry of the account subject whose id is the account number as typed, with the common
// solution unless another is given.
EntradaLog ErroConta(const QString &id, const QString &erro, const QString &solucao = kSolucaoConta)
{
    return Entrada(7, id, erro, solucao);
}

// Nada keeps the ordinary line; NaoEnviada expects an empty file.
void Nada(CadastroEsperado &) {}
void NaoEnviada(CadastroEsperado &e) { e.enviada = false; }

// One account per case, in an ordinary March run of the managing unit but for
// what the case changes; the file and the log are compared whole.
TEST_F(EscritoresBancos, CadaContaNoCadastroENoLog)
{
    // Cases differ from the ordinary account by one or two fields. The expected log says which of
    // them also produce entries; for example, banco "000" is accepted silently only with a 3111
    // ledger account.
    const CasoConta casos[] = {
        {"conta comum", [](ContaBancaria &, ContextoExecucao &) {}, Nada, {}},
        {"conta caixa no razao do TCE",
         [](ContaBancaria &c, ContextoExecucao &) { c.BALCO_TCE = u"111110100001"_s; }, NaoEnviada, {}},
        {"sem conta contabil do TCE", [](ContaBancaria &c, ContextoExecucao &) { c.BALCO_TCE = fb::Value(); },
         NaoEnviada, {},
         {Entrada(7, u"CONTA 12345-6"_s,
                  u"CONTA CONTÁBIL DO TCE DA CONTA BANCÁRIA NÃO INFORMADA - NÃO FOI EXPORTADO"_s, kSolucaoConta)}},
        {"exportada em fevereiro", [](ContaBancaria &c, ContextoExecucao &) { c.DT_INSERIR = QDate(2014, 2, 1); },
         NaoEnviada, {}},
        {"sem mes de exportacao", [](ContaBancaria &c, ContextoExecucao &) { c.DT_INSERIR = QDate(); },
         NaoEnviada, {}},
        {"exportada no ultimo dia do mes",
         [](ContaBancaria &c, ContextoExecucao &) { c.DT_INSERIR = QDate(2014, 3, 31); }, Nada, {}},
        {"janeiro envia todas as contas",
         [](ContaBancaria &c, ContextoExecucao &ctx) {
             // An account inserted in February is still sent in January.
             c.DT_INSERIR = QDate(2014, 2, 1);
             ctx.definePeriodo(1);
             // Rebuilt because the prefix holds the month: "032014" in March becomes "012014"
             // here.
             ctx.definePrefixo();
         },
         Nada, {}},
        {"entidade de outra unidade gestora", [](ContaBancaria &c, ContextoExecucao &) { c.EMPRESA = 3; },
         NaoEnviada, {}},
        {"outra unidade gestora na exportacao consolidada",
         [](ContaBancaria &c, ContextoExecucao &ctx) {
             c.EMPRESA = 3;
             // Consolidated runs accept entity 3 and write its unit code, which comes from the
             // mapping added to gestoras in the loop.
             ctx.janela.chConsolidado = true;
         },
         [](CadastroEsperado &e) { e.ug = u"201003"_s; }, {}},
        {"encerrada antes do mes", [](ContaBancaria &c, ContextoExecucao &) { c.DATA_ENCERRA = QDate(2014, 2, 28); },
         Nada, {}},
        {"encerrada no dia 1", [](ContaBancaria &c, ContextoExecucao &) { c.DATA_ENCERRA = QDate(2014, 3, 1); },
         Nada, {}},
        {"encerrada no dia 2", [](ContaBancaria &c, ContextoExecucao &) { c.DATA_ENCERRA = QDate(2014, 3, 2); },
         [](CadastroEsperado &e) { e.encerrada = u"0"_s; }, {}},
        {"encerrada depois do mes",
         [](ContaBancaria &c, ContextoExecucao &) { c.DATA_ENCERRA = QDate(2014, 4, 10); },
         [](CadastroEsperado &e) { e.encerrada = u"0"_s; }, {}},
        {"banco 000 de conta do razao 3111",
         [](ContaBancaria &c, ContextoExecucao &) { c.BANCO = u"000"_s, c.BALCO = u"3111101"_s; },
         [](CadastroEsperado &e) { e.banco = u"000"_s; }, {}},
        {"banco 000 de conta do razao 1111", [](ContaBancaria &c, ContextoExecucao &) { c.BANCO = u"000"_s; },
         [](CadastroEsperado &e) { e.banco = u"000"_s; },
         {ErroConta(u"12345-6"_s, u"NUMERO DO BANCO INVALIDO"_s)}},
        {"banco sem digitos", [](ContaBancaria &c, ContextoExecucao &) { c.BANCO = u"BB"_s; },
         [](CadastroEsperado &e) { e.banco = u"0BB"_s; }, {}},
        {"banco em branco", [](ContaBancaria &c, ContextoExecucao &) { c.BANCO = fb::Value(); },
         [](CadastroEsperado &e) { e.banco = u"000"_s; }, {}},
        {"conta com duas letras", [](ContaBancaria &c, ContextoExecucao &) { c.CONTA = u"12AB34"_s; },
         [](CadastroEsperado &e) { e.conta = u"00000012AB34"_s; },
         {ErroConta(u"12AB34"_s, u"CÓDIGO DA CONTA INVALIDO"_s, kSolucaoNumeroConta)}},
        {"conta com uma letra", [](ContaBancaria &c, ContextoExecucao &) { c.CONTA = u"12A34"_s; },
         [](CadastroEsperado &e) { e.conta = u"000000012A34"_s; }, {}},
        {"conta com pontos e digito", [](ContaBancaria &c, ContextoExecucao &) { c.CONTA = u"1.234.567-8"_s; },
         [](CadastroEsperado &e) { e.conta = u"000012345678"_s; }, {}},
        {"sem agencia", [](ContaBancaria &c, ContextoExecucao &) { c.AGENCIA = fb::Value(); },
         [](CadastroEsperado &e) { e.agencia = u"000000"_s; },
         {ErroConta(u"12345-6"_s, u"NUMERO DA AGENCIA INVALIDO"_s)}},
        {"sem titulo", [](ContaBancaria &c, ContextoExecucao &) { c.RECUR = fb::Value(); },
         [](CadastroEsperado &e) { e.titulo = QString(); },
         {ErroConta(u"12345-6"_s, u"TITULO DA CONTA INVALIDO"_s)}},
        {"titulo de tres letras", [](ContaBancaria &c, ContextoExecucao &) { c.RECUR = u"abc"_s; },
         [](CadastroEsperado &e) { e.titulo = u"ABC"_s; },
         {ErroConta(u"12345-6"_s, u"TITULO DA CONTA INVALIDO"_s)}},
        {"titulo com acento e traco",
         [](ContaBancaria &c, ContextoExecucao &) { c.RECUR = u"Fundo Municipal de Saúde - FMS"_s; },
         [](CadastroEsperado &e) { e.titulo = u"FUNDO MUNICIPAL DE SAUDE  FMS"_s; }, {}},
        {"banco e agencia errados: o log guarda o primeiro",
         [](ContaBancaria &c, ContextoExecucao &) { c.BANCO = u"0"_s, c.AGENCIA = u""_s; },
         [](CadastroEsperado &e) { e.banco = u"000"_s, e.agencia = u"000000"_s; },
         {ErroConta(u"12345-6"_s, u"NUMERO DO BANCO INVALIDO"_s)}},
    };
    for (const CasoConta &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Clears the previous case's account so each run sees exactly one row.
        Sql(u"DELETE FROM DESCON"_s);
        // Recreated so entries of one case do not appear in the next one's comparison.
        m_log.recria();
        // A fresh context undoes what an earlier prepara changed, such as the January period or
        // the consolidated flag.
        m_ctx = ContextoMarco2014(m_saida.path());
        // Entity 3 needs a unit code for the consolidated case; outside it, entity 3's account is
        // still left out.
        m_ctx.gestoras.insert(3, u"201003"_s);
        ContaBancaria conta;
        // prepara runs before Insere so the stored row carries its edits.
        caso.prepara(conta, m_ctx);
        Insere(conta);
        CadastroEsperado e;
        caso.linha(e);

        Executa(u"CadastroContas"_s);

        const QByteArray arquivo = Arquivo(u"CadastroContaBancaria.txt"_s);
        // Only the single expected line is checked, since each case holds one account.
        if (e.enviada) {
            EXPECT_TRUE(ConfereArquivo(
                arquivo, {LinhaCadastroConta(e.ug, e.conta, e.encerrada, e.banco, e.agencia, e.titulo)}));
        } else {
            EXPECT_EQ(arquivo, QByteArray());
        }
        EXPECT_EQ(LogDe(kTipoConta), caso.log);
        EXPECT_EQ(LogDe(u"CADASTROCONTABANCARIA.TXT: REGISTRO NÃO EXPORTADO"_s), caso.naoExportada);
        // The state combines whether a line was written with whether any entry was logged. For
        // example, "sem conta contabil do TCE" writes nothing but logs one not-exported entry,
        // giving "estado 0"; "exportada em fevereiro" writes nothing and logs nothing, giving
        // "estado 3".
        const bool erro = !caso.log.empty() || !caso.naoExportada.empty();
        EXPECT_EQ(EstadoFinal(), !e.enviada ? (erro ? "estado 0" : "estado 3")
                                            : erro ? "estado 0 com colunas" : "estado 1 com colunas");
    }
}

// Accounts of the unit's two entities, by entity and account, each with the
// court's resource source of its link; the file opens with the managing
// unit's own line.
TEST_F(EscritoresBancos, FontePagadoraAbreComALinhaDaUnidadeESegueAsContas)
{
    // Link 001 has court source "01"; link 002 has none, so its account is written with "00".
    Sql(u"INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('1', '001', '01')"_s);
    Sql(u"INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('1', '002', NULL)"_s);
    ContaBancaria camara;
    // Entity 2's account goes under unit 201002 and is written as 000000098760, digits only and
    // padded to twelve.
    camara.CONTA = u"9876-0"_s, camara.EMPRESA = 2, camara.VINGRUPO = u"1"_s, camara.VINCODIGO = u"002"_s;
    Insere(camara);
    ContaBancaria vinculada;
    vinculada.VINGRUPO = u"1"_s, vinculada.VINCODIGO = u"001"_s;
    Insere(vinculada);
    // Without a link the source is "00"; "555-1" becomes 000000005551.
    ContaBancaria semVinculo;
    semVinculo.CONTA = u"555-1"_s;
    Insere(semVinculo);
    ContaBancaria caixa;
    // This cash account and the February account below are absent from the expected lines.
    caixa.CONTA = u"CAIXA"_s, caixa.BALCO_TCE = u"111110100"_s;
    Insere(caixa);
    ContaBancaria fevereiro;
    fevereiro.CONTA = u"444-4"_s, fevereiro.DT_INSERIR = QDate(2014, 2, 3);
    Insere(fevereiro);

    Executa(u"RelacionamentoCCorrenteFontePagadora"_s);

    // The unit's own line comes first with a zeroed account. Entity 1's lines follow the stored
    // account text ("12345-6" before "555-1"), not the padded number.
    EXPECT_TRUE(ConfereArquivo(Arquivo(u"RelacionamentoCCorrenteFontePagadora.txt"_s),
                               {LinhaFonte(u"201009"_s, u"000000000000"_s, u"00"_s),
                                LinhaFonte(u"201001"_s, u"000000123456"_s, u"01"_s),
                                LinhaFonte(u"201001"_s, u"000000005551"_s, u"00"_s),
                                LinhaFonte(u"201002"_s, u"000000098760"_s, u"00"_s)}));
    // "linhas 3" and the three "linha" events count only the account lines, not the unit's opening
    // line.
    EXPECT_EQ(m_status.eventos,
              (std::vector<std::string>{"novo 201009032014RelacionamentoCCorrenteFontePagadora.txt",
                                        "legenda [9. RELACIONAMENTO CONTA CORRENTE - FONTE PAGADORA]", "linhas 3",
                                        "linha", "linha", "linha", "arquivo", "estado 1 com colunas", "mensagens"}));
    // No entry is logged for the accounts that were left out.
    EXPECT_EQ(Log(kTipoConta), std::vector<EntradaLog>{});

    // Without an account of the month the file stays empty, without the unit's line.
    Sql(u"DELETE FROM DESCON WHERE DT_INSERIR = '2014-03-01'"_s);
    Executa(u"RelacionamentoCCorrenteFontePagadora"_s);
    EXPECT_EQ(Arquivo(u"RelacionamentoCCorrenteFontePagadora.txt"_s), QByteArray());
    // No lines and no entries give "estado 3".
    EXPECT_EQ(EstadoFinal(), "estado 3");
}

} // namespace
