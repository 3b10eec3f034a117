// The whole export of a month through the window, on a generated
// municipality's year (every table the writers read, the court's code tables,
// the PCASP database): all 37 files, every line of its file's width, and the
// files agreeing with the database and with each other where they carry the
// same money.

#include "AnoGeradoTeste.h"

#include "sagres/RegistroSagres.h"

#include <QRegularExpression>

#include <set>
#include <string>

namespace {

using namespace Qt::Literals::StringLiterals;

// An amount(16) field (comma separator, no sign) in cents.
qint64 Centavos(const QByteArray &campo)
{
    return QByteArray(campo).replace(',', "").toLongLong();
}

struct Mes
{
    int mes;
    const char *nome;
};

class ExportacaoAnoGerado : public AnoGeradoTeste, public ::testing::WithParamInterface<Mes>
{
protected:
    void SetUp() override
    {
        AnoGeradoTeste::SetUp();
        // The accountant's day-book balances: every posting of an event on
        // a ledger account, and an event closing the year closes it whole.
        fb::Attachment &att = inst.Conexao(banco);
        att.execute(u"UPDATE CONDIA_TCE SET BALCO = '11381010' WHERE BALCO IS NULL"_s);
        att.execute(u"UPDATE CONDIA_TCE C SET IE = 40 WHERE EXISTS (SELECT 1 FROM CONDIA_TCE X "
                     "WHERE X.CHAVE = C.CHAVE AND X.DATAE = C.DATAE AND X.IE = 40)"_s);
    }

    // The sum in cents of the amount at `inicio` of every line of the file.
    qint64 SomaArquivo(const QString &escritor, int inicio, int *linhas = nullptr) const
    {
        qint64 soma = 0;
        const std::vector<QByteArray> l = Linhas(escritor);
        for (const QByteArray &linha : l)
            soma += Centavos(linha.mid(inicio, 16));
        if (linhas)
            *linhas = int(l.size());
        return soma;
    }

    // A sum in cents from the database over the month; `sql` has :INICIO,
    // :FIM and %1 for the managing unit's entities.
    qint64 SomaBanco(const QString &sql) const
    {
        fb::Params p;
        p.set(u"INICIO"_s, inicio);
        p.set(u"FIM"_s, fim);
        const fb::Result r = inst.Conexao(banco).query(u"SELECT CAST(COALESCE(SUM(V), 0) * 100 AS BIGINT) FROM ("_s
                                                           + sql.arg(entidades.join(u',')) + u")"_s,
                                                       p);
        return r.rows.at(0).at(0).toInt64();
    }

    QDate inicio, fim;
    // The bytes of every file of the run, by file name.
    std::map<QString, QByteArray> Arquivos() const
    {
        std::map<QString, QByteArray> arquivos;
        for (const sagres::EntradaRegistro &e : sagres::RegistroSagres()) {
            QFile f(saida + prefixo + e.arquivo);
            arquivos[e.arquivo] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nenhum)");
        }
        return arquivos;
    }

    // Every file of the run of `mes` has its width and agrees with the
    // database and with the other files where they carry the same money.
    void ConfereArquivos(int mes);
};

TEST_P(ExportacaoAnoGerado, AllFilesOfTheMonthHaveTheirWidthAndAgreeWithTheDatabaseAndEachOther)
{
    const int mes = GetParam().mes;
    Exporta(mes);
    ConfereArquivos(mes);
}

void ExportacaoAnoGerado::ConfereArquivos(int mes)
{
    inicio = QDate(2016, mes, 1);
    fim = inicio.addMonths(1).addDays(-1);
    ASSERT_FALSE(seams.messages.empty());
    EXPECT_EQ(seams.messages.back().text.left(17), u"Arquivos Gerados "_s) << seams.messages.back().text.toStdString();
    ASSERT_EQ(sagres::RegistroSagres().size(), Larguras().size());
    for (const sagres::EntradaRegistro &e : sagres::RegistroSagres()) {
        const QString nome = e.arquivo.chopped(4);
        SCOPED_TRACE(nome.toStdString());
        ASSERT_TRUE(Larguras().count(nome));
        EXPECT_TRUE(QFile::exists(saida + prefixo + e.arquivo));
        Linhas(nome);
    }

    // Commitments and their annulments, liquidations and theirs, payments and
    // theirs, retentions: the month's money of the unit's budget fichas.
    const struct
    {
        const char *escritor;
        int inicio;   // of the amount in the line
        const char *sql;
    } somas[] = {
        {"Empenhos", 69,
         "SELECT A.VADEM AS V FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA WHERE A.VADEM > 0 AND B.EXTRA = 'N' "
         "AND B.EMPRESA IN (%1) AND A.DATAE BETWEEN :INICIO AND :FIM"},
        {"Estorno", 37,
         "SELECT -A.VADEM AS V FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA WHERE A.VADEM < 0 AND B.EXTRA = 'N' "
         "AND B.EMPRESA IN (%1) AND A.DATAE BETWEEN :INICIO AND :FIM"},
        {"Liquidacao", 72,
         "SELECT L.VADEM AS V FROM VIEWLIQ L JOIN DESPES A ON A.PKEMP = L.PKEMP JOIN DESDIS B ON B.FICHA = A.FICHA "
         "WHERE L.VADEM > 0 AND B.EXTRA = 'N' AND COALESCE(B.BALCO, '') NOT LIKE '3211%' AND B.EMPRESA IN (%1) "
         "AND L.DATAE BETWEEN :INICIO AND :FIM"},
        {"EstornoLiquidacao", 194,
         "SELECT -L.VADEM AS V FROM VIEWLIQ L JOIN DESPES A ON A.PKEMP = L.PKEMP JOIN DESDIS B ON B.FICHA = A.FICHA "
         "WHERE L.VADEM < 0 AND B.EXTRA = 'N' AND COALESCE(B.BALCO, '') NOT LIKE '3211%' AND B.EMPRESA IN (%1) "
         "AND L.DATAE BETWEEN :INICIO AND :FIM"},
        {"Pagamentos", 37,
         "SELECT R.VALOR AS V FROM RATEIO_PAGAMENTO R JOIN DESPES A ON A.PKEMP = R.PKEMP "
         "JOIN DESDIS B ON B.FICHA = A.FICHA WHERE R.VALOR > 0 AND A.VADEM > 0 AND B.EXTRA = 'N' "
         "AND B.EMPRESA IN (%1) AND R.DTLAN BETWEEN :INICIO AND :FIM"},
        {"EstornoPagamento", 158,
         "SELECT -R.VALOR AS V FROM RATEIO_PAGAMENTO R JOIN DESPES A ON A.PKEMP = R.PKEMP "
         "JOIN DESDIS B ON B.FICHA = A.FICHA WHERE R.VALOR < 0 AND B.EXTRA = 'N' "
         "AND COALESCE(B.BALCO, '') NOT LIKE '3211%' AND B.EMPRESA IN (%1) AND R.DTLAN BETWEEN :INICIO AND :FIM"},
        {"Retencao", 29,
         "SELECT R.VAREC AS V FROM RECEIT R JOIN DESPES A ON A.PKEMP = R.PKEMP JOIN DESDIS B ON B.FICHA = A.FICHA "
         "WHERE B.EXTRA = 'N' AND B.EMPRESA IN (%1) AND R.DTLAN BETWEEN :INICIO AND :FIM"},
    };
    for (const auto &s : somas) {
        SCOPED_TRACE(s.escritor);
        int linhas = 0;
        const qint64 arquivo = SomaArquivo(QLatin1String(s.escritor), s.inicio, &linhas);
        EXPECT_GT(linhas, 0);
        EXPECT_EQ(arquivo, SomaBanco(QLatin1String(s.sql)));
    }

    // The diary: every entry number it sends balances its debits and credits.
    fb::Attachment &att = inst.Conexao(banco);
    std::set<qint64> numeros;
    for (const QByteArray &linha : Linhas(u"DiarioFinanceiro"_s))
        numeros.insert(linha.mid(6, 8).toLongLong());
    ASSERT_FALSE(numeros.empty());
    const QString encerramento = mes == 12 ? QString() : u" AND IE < 32"_s;
    const fb::Result lancamentos = att.query(
        u"SELECT SEQ_SAGRES, CAST(SUM(COALESCE(DEBIT, 0)) * 100 AS BIGINT), CAST(SUM(COALESCE(CREDI, 0)) * 100 AS "
        "BIGINT) FROM CONDIA_TCE WHERE SEQ_SAGRES IS NOT NULL AND BALCO IS NOT NULL AND CAST(DATAE AS DATE) "
        "BETWEEN ? AND ? AND UG IN (%1)%2 GROUP BY SEQ_SAGRES"_s.arg(entidades.join(u','), encerramento),
        {inicio, fim});
    std::set<qint64> numerosBanco;
    for (const fb::Row &r : lancamentos.rows) {
        numerosBanco.insert(r[0].toInt64());
        EXPECT_EQ(r[1].toInt64(), r[2].toInt64()) << "entry number " << r[0].toInt64();
    }
    EXPECT_EQ(numeros, numerosBanco) << "the diary sends every numbered entry of the month once";

    // The accounting entries: per account, credits minus debits of the
    // diary's entries.
    std::map<QByteArray, qint64> porConta;
    for (const QByteArray &linha : Linhas(u"LancamentoContabil"_s)) {
        ASSERT_TRUE(numeros.count(linha.mid(6, 8).toLongLong())) << linha.left(14).toStdString();
        const qint64 valor = Centavos(linha.mid(40, 16));
        porConta[linha.mid(14, 25)] += linha.at(39) == '2' ? valor : -valor;
    }
    std::map<QByteArray, qint64> porContaBanco;
    const fb::Result contas = att.query(
        u"SELECT BALCO, CAST(SUM(COALESCE(CREDI, 0) - COALESCE(DEBIT, 0)) * 100 AS BIGINT) FROM CONDIA_TCE "
        "WHERE SEQ_SAGRES IS NOT NULL AND BALCO IS NOT NULL AND CAST(DATAE AS DATE) BETWEEN ? AND ? "
        "AND UG IN (%1)%2 GROUP BY BALCO"_s.arg(entidades.join(u','), encerramento),
        {inicio, fim});
    for (const fb::Row &r : contas.rows)
        if (r[1].toInt64() != 0)
            porContaBanco[r[0].toString().rightJustified(25, u'0').toLatin1()] = r[1].toInt64();
    std::erase_if(porConta, [](const auto &c) { return c.second == 0; });
    EXPECT_EQ(porConta, porContaBanco);

    // The bank balances: each account's credits minus debits in the cash book
    // up to the month's end; the cash accounts together on one line.
    // Accounts compared by their digits; one without ledger account is an
    // ordinary one.
    const auto digitos = [](QString conta) {
        return conta.remove(QRegularExpression(u"[^0-9]"_s)).rightJustified(12, u'0').toStdString();
    };
    std::multiset<std::pair<std::string, qint64>> saldos, saldosBanco;
    for (const QByteArray &linha : Linhas(u"SaldoMensal"_s))
        saldos.insert({digitos(QString::fromLatin1(linha.mid(6, 12))), Centavos(linha.mid(18, 16))});
    const fb::Result movimentos = att.query(
        u"SELECT A.CONTA, IIF(A.BALCO LIKE '3111%', 1, 0), (SELECT CAST(COALESCE(SUM(B.CREDI), 0) * 100 - "
        "COALESCE(SUM(B.DEBIT), 0) * 100 AS BIGINT) FROM ORDCAI B WHERE B.CONTA = A.CONTA AND B.DTLAN <= ?) "
        "FROM (SELECT DISTINCT EMPRESA, CONTA, BALCO FROM DESCON WHERE EMPRESA IN (%1)) A"_s
            .arg(entidades.join(u',')),
        {fim});
    qint64 caixa = 0;
    bool temCaixa = false;
    for (const fb::Row &r : movimentos.rows) {
        if (r[1].toInt() == 1) {
            caixa += r[2].toInt64();
            temCaixa = true;
            continue;
        }
        saldosBanco.insert({digitos(r[0].toString()), std::abs(r[2].toInt64())});
    }
    if (temCaixa)
        saldosBanco.insert({std::string(12, '0'), std::abs(caixa)});
    EXPECT_FALSE(saldos.empty());
    EXPECT_EQ(saldos, saldosBanco);
}

// Another workstation posts commitments, liquidations, payment shares and
// day-book postings of the month (of the unit's entities) once the run's first
// file is written. Every file of the run is the one a quiet run over the
// database as it was before those rows writes, byte for byte, and the files
// agree with that database and with each other; a run after them does see
// them.
TEST_F(ExportacaoAnoGerado, FilesOfARunWhileAnotherWorkstationPostsAreThoseOfTheDatabaseAtItsStart)
{
    const QString quieto = inst.T(u"%T/quieto.fdb"_s);
    inst.FechaConexoes();
    ASSERT_TRUE(QFile::copy(banco, quieto));
    const QString entidadesSql = entidades.join(u',');
    const QString mes = u" BETWEEN '2016-03-01' AND '2016-03-31'"_s;
    const struct
    {
        const char *tabela, *chave, *condicao;
    } tardias[] = {
        {"DESPES", "PKEMP", "VADEM > 0 AND CAST(DATAE AS DATE)%1 AND FICHA IN (SELECT FICHA FROM DESDIS WHERE EXTRA = 'N' "
                            "AND EMPRESA IN (%2))"},
        {"FIX_VIEWLIQ", "NUMSUB", "VADEM > 0 AND CAST(DATAE AS DATE)%1 AND PKEMP IN (SELECT A.PKEMP FROM DESPES A JOIN DESDIS B "
                                  "ON B.FICHA = A.FICHA WHERE B.EXTRA = 'N' AND B.EMPRESA IN (%2))"},
        {"RATEIO_PAGAMENTO", "ID", "VALOR > 0 AND CAST(DTLAN AS DATE)%1 AND PKEMP IN (SELECT A.PKEMP FROM DESPES A JOIN DESDIS B "
                                   "ON B.FICHA = A.FICHA WHERE A.VADEM > 0 AND B.EXTRA = 'N' AND B.EMPRESA IN (%2))"},
        {"CONDIA_TCE", "SEQUENCIA", "SEQ_SAGRES IS NOT NULL AND BALCO IS NOT NULL AND CAST(DATAE AS DATE)%1 AND UG IN (%2)"},
    };
    bool postadas = false;
    Exporta(3, [&](int arquivo) {
        if (arquivo != 1 || postadas)
            return;   // once, as the second file begins
        postadas = true;
        auto outra = InstalacaoTeste::Abre(banco);
        for (const auto &t : tardias) {
            // A copy of one row of the month under a new key, committed at once.
            const QString tabela = QLatin1String(t.tabela), chave = QLatin1String(t.chave);
            const fb::Result r = outra->query(u"SELECT FIRST 1 * FROM %1 WHERE "_s.arg(tabela)
                                              + QLatin1String(t.condicao).arg(mes, entidadesSql));
            ASSERT_EQ(r.rows.size(), 1u) << t.tabela;
            const qint64 nova =
                outra->query(u"SELECT MAX(%1) + 1 FROM %2"_s.arg(chave, tabela)).rows.at(0).at(0).toInt64();
            QStringList colunas, marcas;
            fb::Params valores;
            for (std::size_t i = 0; i < r.columns.size(); ++i) {
                colunas << r.columns[i].name;
                marcas << u"?"_s;
                valores.add(r.columns[i].name == chave ? fb::Value(nova) : r.rows[0][i]);
            }
            outra->execute(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(tabela, colunas.join(u','), marcas.join(u',')),
                           valores);
        }
    });
    ASSERT_TRUE(postadas);
    const std::map<QString, QByteArray> duranteAsPostagens = Arquivos();

    // A run now sends the late rows.
    seams.messages.clear();
    Exporta(3);
    const std::map<QString, QByteArray> depois = Arquivos();
    for (const char *arquivo : {"Empenhos.txt", "Liquidacao.txt", "Pagamentos.txt", "LancamentoContabil.txt"})
        EXPECT_TRUE(depois.at(QLatin1String(arquivo)) != duranteAsPostagens.at(QLatin1String(arquivo))) << arquivo;

    // The quiet run over the database as it was.
    janela.reset();
    modulo.reset();
    inst.FechaConexoes();
    ASSERT_TRUE(QFile::remove(banco));
    ASSERT_TRUE(QFile::copy(quieto, banco));
    seams.messages.clear();
    Exporta(3);
    const std::map<QString, QByteArray> quietos = Arquivos();
    ASSERT_EQ(quietos.size(), 37u);
    for (const auto &[arquivo, bytes] : quietos)
        EXPECT_TRUE(bytes == duranteAsPostagens.at(arquivo)) << arquivo.toStdString();
    ConfereArquivos(3);
}

INSTANTIATE_TEST_SUITE_P(Meses, ExportacaoAnoGerado, ::testing::Values(Mes{3, "Marco"}, Mes{12, "Dezembro"}),
                         [](const ::testing::TestParamInfo<Mes> &i) { return std::string(i.param.nome); });

} // namespace
