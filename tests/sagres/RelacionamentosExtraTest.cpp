/*
 * Tests the writers of the extra-budget revenue and expense relation files. The fixture seeds one
 * revenue code, one budget unit, three extra-budget accounts and the court's two code tables.
 * Receita and Despesa insert RECDIS and DESDIS rows from a FichaExtra. Each test runs a writer by
 * name with Executa, then checks the written file's lines, the error log entries of each type and
 * the status events. One test also checks the warning shown to the user.
 */
#include "BancosTeste.h"

#include "sagres/ContextoExecucao.h"
#include "sagres/ErroSagres.h"

#include "platform/ui/RecordingSeams.h"

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

// The log types and suggested solutions that the writers put in each error entry; the expected
// entries below are built from them.
const QString kTipoReceita = u"RELACIONAMENTO RECEITA EXTRA"_s;
const QString kTipoDespesa = u"RELACIONAMENTO DESPESA EXTRA"_s;
const QString kSolucaoReceita = u"INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 09. RELACIONAMENTO DE RECEITA EXTRA"_s;
const QString kSolucaoDespesa = u"INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 10. RELACIONAMENTO DE DESPESA EXTRA"_s;

// A court ledger account left-padded with zeros to 25.
QString Contabil(const QString &conta)
{
    // Expects at most 25 characters. A 9-character account such as 218810101 gets 16 zeros in
    // front, and an empty one becomes 25 zeros, which is what the lines without a ledger account
    // expect.
    return QString(25 - conta.size(), u'0') + conta;
}

// One extra-budget ficha, exported unless said otherwise.
struct FichaExtra
{
    // The tests fill this struct by aggregate order: FICHA, EMPRESA, COD_TCE, BALCO, BALCO_TCE,
    // then the defaulted FICHA_EXTRA, RPROC, EXTRA and EXP_TCE. So a seventh braced value is
    // RPROC, and the eighth and ninth are EXTRA and EXP_TCE.
    int FICHA;
    int EMPRESA;
    // A default fb::Value leaves the column null, as the fichas without a court code need.
    fb::Value COD_TCE;
    QString BALCO;
    fb::Value BALCO_TCE;
    // Defaults to extra-budget account 5, which the fixture gives a court ledger account for
    // entities 1 and 3.
    fb::Value FICHA_EXTRA = 5;
    // Only Despesa writes RPROC; Receita ignores it.
    fb::Value RPROC{};
    QString EXTRA = u"S"_s;
    QString EXP_TCE = u"S"_s;
};

class RelacionamentosExtra : public EscritoresBancos
{
protected:
    RelacionamentosExtra()
    {
        // The revenue code that every RECDIS row inserted by Receita points to.
        Sql(u"INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1.1.1', 'DEPOSITOS DE TERCEIROS', 'S')"_s);
        Sql(u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) "
            u"VALUES ('1', '02', '01', '02001', 'SECRETARIA DE FINANCAS', '2010')"_s);
        // Extra-budget account 5 of entities 1 and 3 with its court ledger
        // account, 6 without one, 7 of entity 2.
        const QString extra = u"INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES (?, ?, ?)"_s;
        Sql(extra, {5, 1, u"218810101"_s});
        Sql(extra, {6, 1, fb::Value()});
        Sql(extra, {7, 2, u"218830000"_s});
        // The court's valid codes for 2014. A ficha code not listed here is logged as invalid, but
        // only while the table exists, as the second half of the first test shows.
        m_tabelas.Grava(u"RURAD_RECEITAEXT_2014.XML"_s, {u"CODIGO"_s, u"DESCRICAO"_s},
                        {{u"10100"_s, u"Consignações"_s}, {u"202"_s, u"Depósitos"_s}});
        m_tabelas.Grava(u"RURAD_DESPESAEXT_2014.XML"_s, {u"CODIGO"_s, u"DESCRICAO"_s},
                        {{u"401"_s, u"Restos"_s}, {u"402"_s, u"Restos"_s}, {u"404"_s, u"Consignações"_s}});
    }

    // CODRE is fixed to the seeded revenue code, and RPROC is not written.
    void Receita(const FichaExtra &f) const
    {
        Sql(u"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, EXP_TCE, COD_TCE, BALCO, BALCO_TCE, FICHA_EXTRA) "
            "VALUES (?, ?, '1.1.1', ?, ?, ?, ?, ?, ?)"_s,
            {f.FICHA, f.EMPRESA, f.EXTRA, f.EXP_TCE, f.COD_TCE, f.BALCO, f.BALCO_TCE, f.FICHA_EXTRA});
    }
    // CODLO defaults to the unit seeded in the constructor; ficha 206 passes an unregistered one.
    void Despesa(const FichaExtra &f, const QString &CODLO = u"02001"_s) const
    {
        Sql(u"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, EXP_TCE, COD_TCE, BALCO, BALCO_TCE, FICHA_EXTRA, "
            "RPROC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {f.FICHA, f.EMPRESA, CODLO, f.EXTRA, f.EXP_TCE, f.COD_TCE, f.BALCO, f.BALCO_TCE, f.FICHA_EXTRA,
             f.RPROC});
    }

    // The revenue fichas of the month: every case of the file, and fichas
    // that it leaves out.
    void FichasDeReceita() const
    {
        // The court code is written without its dots, left-padded to eight digits. For example,
        // 1.01.00 becomes 00010100, 3.00 becomes 00000300, 2.02 becomes 00000202, and an empty
        // code becomes 00000000.
        Receita({101, 1, u"1.01.00"_s, u"2188101"_s, fb::Value()});
        Receita({102, 1, u"2.02"_s, u"3237001"_s, u"218899999"_s});          // 3237 decides the account
        Receita({103, 1, u"1.01.00"_s, u"2188103"_s, u"218820000"_s});       // the ficha's own account
        Receita({104, 1, u"3.00"_s, u"2188104"_s, fb::Value()});             // a code the court lacks,
        Receita({105, 1, u"3.00"_s, u"2188105"_s, fb::Value()});             // twice: one line
        Receita({106, 1, u"1.01.00"_s, u"2188106"_s, fb::Value(), 6});       // no ledger account anywhere
        Receita({107, 2, u""_s, u"2188107"_s, u"218830000"_s, 7});           // empty code
        Receita({90, 3, u"1.01.00"_s, u"2188090"_s, fb::Value()});           // another managing unit
        Receita({108, 1, u"1.01.00"_s, u"2188108"_s, fb::Value(), 5, {}, u"S"_s, u"N"_s});   // not exported
        Receita({109, 1, u"1.01.00"_s, u"2188109"_s, fb::Value(), 5, {}, u"N"_s});          // budget revenue
        Receita({110, 1, u"1.01.00"_s, u"2188110"_s, fb::Value(), fb::Value()});           // no extra account
    }
};

// Ficha 101 takes account 5's ledger account. Ficha 103 keeps its own. Fichas 104 and 105 share
// one line. Ficha 107, of entity 2, starts its line with 201002. Ficha 106 is written with an
// empty account. Fichas 90, 108 and 109 give no line.
TEST_F(RelacionamentosExtra, ReceitaExtraUmaLinhaPorContaECodigoComAFichaDeCadaLinhaNoLog)
{
    FichasDeReceita();

    Executa(u"RelacionamentoReceitaExtra"_s);

    EXPECT_TRUE(ConfereArquivo(Arquivo(u"RelacionamentoReceitaExtra.txt"_s),
                               {LinhaRelacionamento(u"201001"_s, Contabil(QString()), u"00010100"_s),
                                LinhaRelacionamento(u"201001"_s, Contabil(u"218810101"_s), u"00010100"_s),
                                LinhaRelacionamento(u"201001"_s, Contabil(u"218810101"_s), u"00000300"_s),
                                LinhaRelacionamento(u"201001"_s, Contabil(u"218820000"_s), u"00010100"_s),
                                LinhaRelacionamento(u"201001"_s, Contabil(u"451120200"_s), u"00000202"_s),
                                LinhaRelacionamento(u"201002"_s, Contabil(u"218830000"_s), u"00000000"_s)}));
    // The first argument is 9, the file's order in the registry. Code errors are keyed by the
    // ficha's BALCO, while the missing ledger account is keyed by the ficha number.
    EXPECT_EQ(LogDe(kTipoReceita), (std::vector<EntradaLog>{
                         Entrada(9, u"106"_s, u"CODIGO DA CONTA CONTABIL INVALIDO"_s, kSolucaoReceita),
                         Entrada(9, u"2188104"_s, u"CODIGO RELACIONADO DA RECEITA INVALIDO"_s,
                                 kSolucaoReceita),
                         Entrada(9, u"2188107"_s, u"CODIGO DA RECEITA EXTRA INVALIDO"_s,
                                 kSolucaoReceita),
                     }));
    // The ficha without its extra-budget register is left out by the file's
    // statement: told as not exported.
    EXPECT_EQ(LogDe(u"RELACIONAMENTORECEITAEXTRA.TXT: REGISTRO NÃO EXPORTADO"_s),
              (std::vector<EntradaLog>{Entrada(
                  9, u"FICHA 110"_s,
                  u"REGISTRO EXTRAORÇAMENTÁRIO [(VAZIO)] DA FICHA NÃO CADASTRADO NA ENTIDADE - NÃO FOI EXPORTADO"_s,
                  u"INFORME NO MODULO CONTAS MENU \"RECEITA\", FICHAS DA RECEITA"_s)}));
    // A file with lines ends in state 0 with columns shown; compare the bare "estado 0" of a file
    // stopped by its check.
    EXPECT_EQ(EstadoFinal(), "estado 0 com colunas");

    // Without the court's table the codes are not checked against it.
    m_tabelas.Remove(u"RURAD_RECEITAEXT_2014.XML"_s);
    // Empties the log so that only the second run's entries are compared.
    m_log.recria();
    Executa(u"RelacionamentoReceitaExtra"_s);
    EXPECT_EQ(LogDe(kTipoReceita), (std::vector<EntradaLog>{
                         Entrada(9, u"106"_s, u"CODIGO DA CONTA CONTABIL INVALIDO"_s, kSolucaoReceita),
                         Entrada(9, u"2188107"_s, u"CODIGO DA RECEITA EXTRA INVALIDO"_s,
                                 kSolucaoReceita),
                     }));
}

// Ficha 201's BALCO takes ledger account 351120100, ficha 204 takes account 5's, and ficha 205, of
// account 6, gets an empty account. Fichas 206 and 207 give no line.
TEST_F(RelacionamentosExtra, DespesaExtraComAsContasDosRestosEDaTransferencia)
{
    Despesa({201, 1, u"4.01"_s, u"3237001"_s, u"218899999"_s});
    // The seventh value here is RPROC. With "N", ficha 202 gets ledger account 531200000; with
    // "S", ficha 203 gets 532200000, as the expected lines show.
    Despesa({202, 1, u"4.02"_s, u"3211001"_s, fb::Value(), 5, u"N"_s});
    Despesa({203, 1, u"4.03"_s, u"3211002"_s, fb::Value(), 5, u"S"_s});
    Despesa({204, 1, u"4.04"_s, u"3211003"_s, fb::Value(), 5});
    Despesa({205, 1, u"4.01"_s, u"2188205"_s, fb::Value(), 6});
    Despesa({206, 1, u"4.01"_s, u"2188206"_s, u"218840000"_s}, u"09999"_s);   // unit not registered
    Despesa({207, 3, u"4.01"_s, u"2188207"_s, u"218840000"_s});               // another managing unit

    Executa(u"RelacionamentoDespesaExtra"_s);

    EXPECT_TRUE(ConfereArquivo(Arquivo(u"RelacionamentoDespesaExtra.txt"_s),
                               {LinhaRelacionamento(u"201001"_s, Contabil(QString()), u"00000401"_s),
                                LinhaRelacionamento(u"201001"_s, Contabil(u"218810101"_s), u"00000404"_s),
                                LinhaRelacionamento(u"201001"_s, Contabil(u"351120100"_s), u"00000401"_s),
                                LinhaRelacionamento(u"201001"_s, Contabil(u"531200000"_s), u"00000402"_s),
                                LinhaRelacionamento(u"201001"_s, Contabil(u"532200000"_s), u"00000403"_s)}));
    // Unlike the revenue side, the missing ledger account of ficha 205 is logged with an empty ID.
    // Code 4.03 is logged because the court's expense table lacks 403.
    EXPECT_EQ(LogDe(kTipoDespesa), (std::vector<EntradaLog>{
                         Entrada(10, u""_s, u"CODIGO DA CONTA CONTABIL INVALIDO"_s, kSolucaoDespesa),
                         Entrada(10, u"3211002"_s, u"CODIGO RELACIONADO DA DESPESA INVALIDO"_s,
                                 kSolucaoDespesa),
                     }));
    EXPECT_EQ(LogDe(u"RELACIONAMENTODESPESAEXTRA.TXT: REGISTRO NÃO EXPORTADO"_s),
              (std::vector<EntradaLog>{Entrada(
                  10, u"FICHA 206"_s, u"UNIDADE ORÇAMENTÁRIA [09999] DA FICHA NÃO CADASTRADA - NÃO FOI EXPORTADO"_s,
                  u"INFORME NA FICHA DA DESPESA NO MODULO CONTAS MENU DESPESA, 6-MANUTENCAO DE DOTACAO"_s)}));
}

// The revenue warning. The expense side shows the same text with "Receita Extra" replaced by
// "Despesa Extra".
const QString kAvisoReceita =
    u"Existem Registro Sem Relacionamento de Receita Extra \r\rCaso tenha Efetuado o Relacionamento Anteriormente "
    "basta acessar o Menu >>\rRelacionamento das Tabelas >>\r        Relacionamento Receita Extra\rentão Será "
    "Exibido a Mensagem: \r        Informações Salvas Com Sucesso!\r\rCaso não tenha Relacionado Ainda Será "
    "Necessário Relacionar..."_s;

// An exported ficha without its court code: the user is told, each such ficha
// is logged by its ledger account and no line is written, and the file's row
// shows its data as incorrect (no columns); the run's flags,
// and a pending "Cancelar", stay as they were.
TEST_F(RelacionamentosExtra, FichaSemCodigoAvisaRegistraENaoEscreve)
{
    FichasDeReceita();
    Receita({111, 1, fb::Value(), u"2188111"_s, fb::Value()});
    Receita({112, 2, fb::Value(), u"2188112"_s, u"218830000"_s, 7});
    // Entity 1's ficha 111 and entity 2's ficha 112 trip the check, while entity 3's ficha 91 is
    // skipped.
    Receita({91, 3, fb::Value(), u"2188091"_s, fb::Value()});   // another managing unit's: not this file's
    // Collects the messages the writer shows; the assertions read them from here.
    ui::RecordingSeams seams;

    Executa(u"RelacionamentoReceitaExtra"_s);

    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].caption, u"ATENÇÃO"_s);
    EXPECT_EQ(seams.messages[0].text, kAvisoReceita);
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::Information);
    // Once the check fails, even the fichas that are otherwise valid give no line, and their other
    // errors, such as ficha 106's, are not logged.
    EXPECT_EQ(Arquivo(u"RelacionamentoReceitaExtra.txt"_s), QByteArray());
    EXPECT_EQ(LogDe(kTipoReceita), (std::vector<EntradaLog>{
                         Entrada(9, u"2188111"_s, u"CODIGO DA RECEITA EXTRA INVALIDO"_s, kSolucaoReceita),
                         Entrada(9, u"2188112"_s, u"CODIGO DA RECEITA EXTRA INVALIDO"_s, kSolucaoReceita),
                     }));
    // No "com colunas" after the state, unlike a file that has lines.
    EXPECT_EQ(m_status.eventos,
              (std::vector<std::string>{"novo 201009032014RelacionamentoReceitaExtra.txt",
                                        "legenda [11. RELACIONAMENTO RECEITA EXTRA]", "arquivo", "estado 0",
                                        "mensagens"}));
    EXPECT_FALSE(m_comLinhas);

    // The expense side says so in its own words; a cancel pressed before still ends the run.
    Despesa({211, 1, fb::Value(), u"2188211"_s, fb::Value()});
    // Set before the run, so the writer shows its warning and then throws AbortoSilencioso instead
    // of returning.
    m_ctx.Parar = true;
    seams.messages.clear();
    m_log.recria();
    EXPECT_THROW(Executa(u"RelacionamentoDespesaExtra"_s), AbortoSilencioso);
    ASSERT_EQ(seams.messages.size(), 1u);
    QString aviso = kAvisoReceita;
    EXPECT_EQ(seams.messages[0].text, aviso.replace(u"Receita Extra"_s, u"Despesa Extra"_s));
    EXPECT_FALSE(Existe(u"RelacionamentoDespesaExtra.txt"_s)) << "a cancelled run puts no file in place";
    EXPECT_EQ(LogDe(kTipoDespesa),
              std::vector<EntradaLog>{Entrada(10, u"2188211"_s, u"CODIGO DA DESPESA EXTRA INVALIDO"_s, kSolucaoDespesa)});
}

} // namespace
