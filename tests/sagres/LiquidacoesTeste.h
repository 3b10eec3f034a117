/*
 * Describes the liquidation-side files of one month as expected lines and as database rows. The
 * Esperado structs hold one line's values, with a default managing unit and, in this year's lines,
 * a default budget unit. Each linha() lays the values out in field order and width as a
 * LinhaEsperada, which checks every width as it is built. EscritoresLiquidacao extends
 * EscritoresEmpenho: its constructor adds shared lookup rows, its Insere overloads and Nota write
 * single host rows, and PreparaMes, which tests call before running a writer, fills the month. The
 * DoMes structs hold the lines that month yields.
 */
#pragma once

// The files that follow the commitments after their issue, against one March
// 2014 month of managing unit 201009 (entities 1 and 2) on the commitment
// files' registers: this year's liquidations with their invoices, annulments,
// payments split over bank accounts and cheques, retentions and reversals, and
// the same for commitments carried over from earlier years (fichas of ledger
// account 3211, extra-budget). Rows of April, of extra-budget or carried-over
// fichas where a file takes budget ones, and of entity 3 (another managing
// unit) are there to be left out.

#include "EmpenhosTeste.h"
#include "platform/fb/Decimal.h"

// One line of "Liquidacao.txt", field by field.
struct LiquidacaoEsperada
{
    // Default units of the month's lines; tests change them for entity 2's row (201002, 02020) and
    // for ficha 50's unit without court code (00000).
    QString ug = QStringLiteral("201001");
    QString unidade = QStringLiteral("02010");
    QString empenho;
    QString liquidacao;
    QString data;
    // Blank at the invoice fields' widths. A liquidation with no usable invoice, as 16/2014 or the
    // "000" invoice of 20/2014, keeps spaces in number, series and date.
    QString nota = QString(15, u' ');
    QString serie = QString(12, u' ');
    QString dataNota = QString(8, u' ');
    // Sixteen characters with a decimal comma, zero-padded: 700.00 is written "0000000000700,00".
    QString valor;
    // Ten zeros when there is no payroll grouping; TCMCE_TIPOFOLHA 3 of 18/2014 gives
    // "0000000003".
    QString folha = QStringLiteral("0000000000");

    LinhaEsperada linha() const;
};

// One line of "EstornoLiquidacao.txt".
struct EstornoLiquidacaoEsperado
{
    QString ug = QStringLiteral("201001");
    QString unidade = QStringLiteral("02010");
    QString empenho;
    QString liquidacaoAnulada;
    QString numero;
    QString data;
    QString valor;

    LinhaEsperada linha() const;
};

// One line of "Pagamentos.txt".
struct PagamentoEsperado
{
    QString ug = QStringLiteral("201001");
    QString unidade = QStringLiteral("02010");
    QString empenho;
    QString liquidacao;
    QString data;
    QString valor;
    QString conta;
    QString cheque;
    QString fonte;

    LinhaEsperada linha() const;
};

// One line of "EstornoPagamento.txt".
struct EstornoPagamentoEsperado
{
    QString ug = QStringLiteral("201001");
    // Year of the commitment's issue date, not of the exercise. 16/2014, issued 30 December 2013,
    // is written with 2013.
    QString anoEmpenho;
    QString unidade = QStringLiteral("02010");
    QString empenho;
    QString liquidacao;
    QString data;
    QString valor;

    LinhaEsperada linha() const;
};

// One line of "Retencao.txt".
struct RetencaoEsperada
{
    QString ug = QStringLiteral("201001");
    QString unidade = QStringLiteral("02010");
    QString empenho;
    QString liquidacao;
    QString valor;
    QString tipo;

    LinhaEsperada linha() const;
};

// One line of "CancelamentoRestos.txt".
struct CancelamentoRestosEsperado
{
    QString ug = QStringLiteral("201001");
    // The carried-over structs give no default for anoEmpenho or unidade. A line left without them
    // has a 0-character value, and LinhaEsperada's width check fails.
    QString anoEmpenho;
    QString unidade;
    QString empenho;
    QString cancelamento;
    QString data;
    QString valor;
    QString motivo;   // blank-padded to 120
    QString liquidado;

    LinhaEsperada linha() const;
};

// One line of "PagamentosRestos.txt".
struct PagamentoRestosEsperado
{
    QString ug = QStringLiteral("201001");
    QString anoEmpenho;
    QString unidade;
    QString empenho;
    QString pagamento;
    QString data;
    QString valor;
    QString conta;
    QString cheque;
    QString fonte;

    LinhaEsperada linha() const;
};

// One line of "EstornoPagamentoRestos.txt".
struct EstornoPagamentoRestosEsperado
{
    QString ug = QStringLiteral("201001");
    QString unidade;
    QString empenho;
    QString pagamento;
    QString data;
    QString valor;

    LinhaEsperada linha() const;
};

// One line of "RetencaoRestos.txt".
struct RetencaoRestosEsperada
{
    QString ug = QStringLiteral("201001");
    QString anoEmpenho;
    QString unidade;
    QString empenho;
    QString pagamento;
    QString valor;
    QString tipo;

    LinhaEsperada linha() const;
};

// The month's lines of "Pagamentos.txt" (PreparaMes), in the file's order:
// 650 (the 600 with the 50 withheld) and 400 of one liquidation over two
// accounts, the cash account, a unit without court code and a link without
// the court's source.
struct PagamentosDoMes
{
    // Filled by the constructor from PreparaMes's shares; the payments test compares them in this
    // order.
    PagamentoEsperado primeiraConta, segundaConta, caixa, semFonte;

    PagamentosDoMes();
};

// The month's lines of "PagamentosRestos.txt", in the file's order: another
// unit's commitment, then a bank account, the cash account and a withheld
// share of one commitment.
struct PagamentosRestosDoMes
{
    // Lines built from the carried-over shares 201 to 205 of PreparaMes.
    PagamentoRestosEsperado outraUnidade, banco, caixa, retido;

    PagamentosRestosDoMes();
};

// The month's lines of "EstornoPagamentoRestos.txt", in the file's order:
// 45/2013's reversal and 46/2013's share without entity, both under their
// commitment's managing unit.
struct EstornosPagamentoRestosDoMes
{
    // Lines built from the negative shares 204 and 206 of PreparaMes.
    EstornoPagamentoRestosEsperado estorno, semEntidade;

    EstornosPagamentoRestosDoMes();
};

// The liquidation view's row.
struct LiquidacaoHost
{
    int PKEMP = 1;
    int NUMSUB = 1;
    // Null for a liquidation. For an annulment it is the NUMSUB of the liquidation it annuls, with
    // a negative VADEM: {1, 3, 1, ..., "-200.00"} annuls 1/1 and is written as annulment 3 of
    // liquidation 1.
    fb::Value NUMSUBA;
    QDate DATAE;
    // Decimal text with a dot, parsed by fb::Decimal::parse on insert; negative for annulments.
    QString VADEM;
    // Payroll grouping; when null the line keeps its ten zeros.
    fb::Value TCMCE_TIPOFOLHA;
};

// A payment's share.
struct RateioHost
{
    // For carried-over shares the ID becomes the payment number: ID 201 is written "0000201".
    int ID = 0;
    int PKEMP = 1;
    QString NEMPG;
    int NUMSUB = 1;
    QDate DTLAN;
    QString VALOR;
    QString CONTA;
    // Cheque "12" is written "000012", and null or blanks are written "000000". A "DESCONTO" share
    // of this year is added into the line of the same commitment and account. A carried-over one
    // gets its own line with "DESCON".
    fb::Value CHEQN;
    // Entity 3 marks another managing unit's rows, left out. The null of share 206 is a share
    // without entity, still written.
    fb::Value EMPRESA = 1;
};

// A revenue entry withheld from a commitment.
struct RetencaoHost
{
    int PKEMP = 1;
    // Revenue ficha whose code, from the constructor's RECDIS rows, decides the retention kind.
    int FICHA = 0;
    // Null for a retention without liquidation, which Retencao.txt writes under liquidation 1.
    fb::Value NUMSUB = 1;
    QDate DTLAN;
    QString VAREC;
};

class EscritoresLiquidacao : public EscritoresEmpenho
{
protected:
    // Adds the lookup rows every test of this fixture shares; PreparaMes adds the month on top of
    // them.
    EscritoresLiquidacao();

    using EscritoresSagres::Log;

    // Goes through the base fixture's insert, then sets CODLO_ANT only when one is given.
    void Insere(const Despesa &d, const fb::Value &CODLO_ANT = fb::Value()) const;
    void Insere(const LiquidacaoHost &l) const;
    void Insere(const RateioHost &r) const;
    void Insere(const RetencaoHost &r) const;
    // Several invoices may be given for one PKEMP and NUMSUB. The writer picks the lowest date,
    // then the lowest number.
    void Nota(int PKEMP, int NUMSUB, const QString &NOTA, const fb::Value &SERIE, const QDate &DTLAN) const;

    // The month described at the top of this file.
    void PreparaMes() const;

    // Solution texts that the log entries for missing liquidation data and missing links must
    // carry.
    inline static const QString kSolucaoLiquidacao =
        QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 2-LIQUIDAÇÃO");
    inline static const QString kSolucaoVinculo =
        QStringLiteral("INFORME NESSE MÓDULO NO MENU \"RELACIONAMENTO DAS TABELAS\"> \"RELACIONAMENTO DOS VINCULOS DE APLICAÇÃO\"");
};

namespace teste_liquidacoes {

// The six zeros that close every line built here.
inline const QString kZeros6 = QStringLiteral("000000");
// Reason written in annulment and reversal lines, passed to Branco with the field's width (150 or
// 120).
inline const QString kMotivo = QStringLiteral("NADA INFORMADO");

} // namespace teste_liquidacoes


inline EscritoresLiquidacao::EscritoresLiquidacao()
{
    using namespace Qt::Literals::StringLiterals;
    fb::Attachment &c = *m_conexao;
    // Category of the services commitments. Their element 39 makes the liquidation writer ask for
    // an invoice number, as logged for 16/2014 and 19/2014.
    c.execute(u"INSERT INTO TABCATEC (CATEC, ELEMENTO, DESDOBRO, NOME, COD_TCE) "
              "VALUES ('3.3.90.39.05', '39', '05', 'SERVICOS DE PESSOA JURIDICA', '3.3.90.39.05')"_s);
    // Link 003 maps to court source 01, seen on 15/2014's payments. Link 002 has no row here, and
    // its commitments 16/2014 and 17/2014 are logged in PAGAMENTOS for their link.
    c.execute(u"INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('1', '003', '01')"_s);

    // Fichas of the commitments carried over: 60 of entity 1, 70 of entity 3.
    const QString ficha = u"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (?, ?, '02001', 'S', ?)"_s;
    // Both fichas sit on the 3211 ledger account 321110000 with EXTRA 'S'. 70 belongs to entity 3,
    // whose commitments are left out.
    c.execute(ficha, {60, 1, u"321110000"_s});
    c.execute(ficha, {70, 3, u"321110000"_s});

    // Two bank accounts, the cash account and an account without ledger accounts.
    const QString conta = u"INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BALCO_TCE) VALUES (?, 1, ?, ?)"_s;
    // Account numbers are written as their digits zero-padded to 12: 12345-6 becomes 000000123456.
    c.execute(conta, {u"12345-6"_s, u"111120101"_s, u"111120100"_s});
    c.execute(conta, {u"998877"_s, u"111120102"_s, u"111120200"_s});
    // Cash account 0001; payments on it are written with twelve zeros as account.
    c.execute(conta, {u"0001"_s, u"311100000"_s, u"111110100"_s});
    // Account with null ledger accounts; the carried-over share 203 on it is still written, as
    // 000000000555.
    c.execute(conta, {u"555"_s, fb::Value(), fb::Value()});

    // Revenue fichas of the retentions.
    const QString receita = u"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (?, 1, ?, 'N')"_s;
    // Codes 1112, 1113 and 9999 give kinds 2, 1 and 5 in Retencao.txt.
    c.execute(receita, {801, u"1112.04.00"_s});
    c.execute(receita, {802, u"1113.05.01"_s});
    c.execute(receita, {803, u"9999.01.00"_s});
    c.execute(receita, {804, u"1210.29.00"_s});
}

inline void EscritoresLiquidacao::Insere(const Despesa &d, const fb::Value &CODLO_ANT) const
{
    using namespace Qt::Literals::StringLiterals;
    EscritoresEmpenho::Insere(d);
    // Without a CODLO_ANT, the commitment stays as the base insert wrote it.
    if (!CODLO_ANT.isNull())
        m_conexao->execute(u"UPDATE DESPES SET CODLO_ANT = ? WHERE PKEMP = ?"_s, {CODLO_ANT, d.PKEMP});
}

inline void EscritoresLiquidacao::Insere(const LiquidacaoHost &l) const
{
    using namespace Qt::Literals::StringLiterals;
    m_conexao->execute(u"INSERT INTO FIX_VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, TCMCE_TIPOFOLHA) "
                       "VALUES (?, ?, ?, ?, ?, ?)"_s,
                       {l.PKEMP, l.NUMSUB, l.NUMSUBA, l.DATAE, *fb::Decimal::parse(l.VADEM), l.TCMCE_TIPOFOLHA});
}

inline void EscritoresLiquidacao::Insere(const RateioHost &r) const
{
    using namespace Qt::Literals::StringLiterals;
    m_conexao->execute(u"INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA, CHEQN, EMPRESA) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                       {r.ID, r.PKEMP, r.NEMPG, r.NUMSUB, r.DTLAN, *fb::Decimal::parse(r.VALOR), r.CONTA, r.CHEQN,
                        r.EMPRESA});
}

inline void EscritoresLiquidacao::Insere(const RetencaoHost &r) const
{
    using namespace Qt::Literals::StringLiterals;
    m_conexao->execute(u"INSERT INTO RECEIT (PKEMP, FICHA, NUMSUB, DTLAN, VAREC) VALUES (?, ?, ?, ?, ?)"_s,
                       {r.PKEMP, r.FICHA, r.NUMSUB, r.DTLAN, *fb::Decimal::parse(r.VAREC)});
}

inline void EscritoresLiquidacao::Nota(int PKEMP, int NUMSUB, const QString &NOTA, const fb::Value &SERIE,
                                       const QDate &DTLAN) const
{
    using namespace Qt::Literals::StringLiterals;
    m_conexao->execute(u"INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, SERIE, DTLAN) VALUES (?, ?, ?, ?, ?)"_s,
                       {PKEMP, NUMSUB, NOTA, SERIE, DTLAN});
}

inline void EscritoresLiquidacao::PreparaMes() const
{
    using namespace Qt::Literals::StringLiterals;
    // This year's commitments, all of ficha 10 (entity 1) unless noted.
    const auto empenho = [&](int pk, const char *nempg, auto ajuste) {
        Despesa d;
        d.PKEMP = pk, d.NEMPG = QString::fromLatin1(nempg);
        // The adjustment runs before the insert, so it can override any default of the commitment.
        ajuste(d);
        Insere(d);
    };
    const auto servicos = [](Despesa &d) { d.CATEC = u"3.3.90.39.05"_s, d.ELEMENTO = u"39"_s; };
    const auto pessoal = [](Despesa &d) { d.CATEC = u"3.1.90.11.01"_s, d.GRUPO = u"1"_s, d.ELEMENTO = u"11"_s; };
    // Link 003, the one with a court source.
    empenho(1, "15/2014", [](Despesa &d) { d.VINCODIGO = u"003"_s; });
    // Issued in December 2013, so its payment reversal carries commitment year 2013. Its services
    // element and unmapped link get it logged for an invoice number and for its link.
    empenho(2, "16/2014", [&](Despesa &d) { servicos(d), d.VINCODIGO = u"002"_s, d.DATAE = QDate(2013, 12, 30); });
    // Ficha 50's unit has no court code.
    empenho(3, "17/2014", [&](Despesa &d) { pessoal(d), d.FICHA = 50, d.VINCODIGO = u"002"_s; });
    // Personnel, with payroll grouping 3 on its liquidation.
    empenho(4, "18/2014", pessoal);
    empenho(5, "19/2014", servicos);
    empenho(6, "20/2014", [](Despesa &) {});
    empenho(7, "21/2014", [](Despesa &d) { d.FICHA = 20; });   // entity 2
    empenho(8, "22/2014", [](Despesa &d) { d.FICHA = 30; });   // extra-budget
    empenho(9, "23/2014", [](Despesa &d) { d.FICHA = 40; });   // entity 3

    // Liquidations and their annulments; 3/5 and 3/6 (April) refer to the
    // annulment 3/2 by its number.
    const LiquidacaoHost liquidacoes[] = {
        {1, 1, {}, QDate(2014, 3, 12), u"700.00"_s, {}},
        {1, 2, {}, QDate(2014, 3, 20), u"100.00"_s, {}},
        {1, 3, 1, QDate(2014, 3, 25), u"-200.00"_s, {}},
        {1, 4, {}, QDate(2014, 4, 1), u"999.00"_s, {}},
        {2, 1, {}, QDate(2014, 3, 13), u"300.00"_s, {}},
        {3, 1, {}, QDate(2014, 3, 14), u"75.25"_s, {}},
        {3, 2, 1, QDate(2014, 3, 15), u"-10.00"_s, {}},
        {3, 5, 2, QDate(2014, 4, 2), u"-1.00"_s, {}},
        {3, 6, 2, QDate(2014, 4, 3), u"-1.00"_s, {}},
        {4, 1, {}, QDate(2014, 3, 31), u"1000.00"_s, u"3"_s},
        {5, 1, {}, QDate(2014, 3, 1), u"50.00"_s, {}},
        {6, 1, {}, QDate(2014, 3, 18), u"60.00"_s, {}},
        {7, 1, {}, QDate(2014, 3, 19), u"70.00"_s, {}},
        {8, 1, {}, QDate(2014, 3, 10), u"5.00"_s, {}},
        {9, 1, {}, QDate(2014, 3, 10), u"9.00"_s, {}},
        {9, 2, 1, QDate(2014, 3, 11), u"-9.00"_s, {}},
    };
    for (const LiquidacaoHost &l : liquidacoes)
        Insere(l);
    // Two invoices of 1/1: the one of 5 March, the earlier, is written, its number zero-padded to
    // 15 as 000000000000099 with series B.
    Nota(1, 1, u"000123"_s, u"A"_s, QDate(2014, 3, 11));
    Nota(1, 1, u"99"_s, u"B"_s, QDate(2014, 3, 5));
    // Same date on both invoices of 1/2, so the lower number, 455, is written with series D.
    Nota(1, 2, u"456"_s, u"C"_s, QDate(2014, 3, 18));
    Nota(1, 2, u"455"_s, u"D"_s, QDate(2014, 3, 18));
    // "S/N" has no digits, so 19/2014 is written without an invoice and its number is asked for in
    // the log.
    Nota(5, 1, u"S/N"_s, u"E"_s, QDate(2014, 3, 1));
    // Only zeros, so 20/2014 is written without an invoice; having no element 39, it is not
    // logged.
    Nota(6, 1, u"000"_s, u"X"_s, QDate(2014, 3, 18));
    // Entity 2's invoice with a null series: number and date are written, the series stays blank
    // and is asked for in the log.
    Nota(7, 1, u"123"_s, fb::Value(), QDate(2014, 3, 17));

    // Carried-over commitments (ficha 60, entity 1; 70, entity 3), their
    // cancellations this month, April's and entity 3's.
    const auto resto = [&](int pk, const char *nempg, int ficha, const QDate &data, const char *codlo, auto ajuste) {
        Despesa d;
        d.PKEMP = pk, d.NEMPG = QString::fromLatin1(nempg), d.FICHA = ficha, d.DATAE = data;
        ajuste(d);
        // A null codlo sets no CODLO_ANT.
        Insere(d, codlo ? fb::Value(QString::fromLatin1(codlo)) : fb::Value());
    };
    // 45/2013 has CODLO_ANT 02002; its payment lines carry unit 02020 and year 2013.
    resto(101, "45/2013", 60, QDate(2013, 6, 10), "02002", [](Despesa &d) {
        d.VINCODIGO = u"003"_s, d.VADEM = u"2000.00"_s, d.DTLIQ = QDate(2013, 7, 1);
    });
    // Issued in 2012, so its payment line carries commitment year 2012.
    resto(102, "46/2013", 60, QDate(2012, 11, 5), "02001", [](Despesa &d) { d.VADEM = u"500.00"_s; });
    resto(103, "47/2013", 70, QDate(2013, 1, 1), "02001", [](Despesa &) {});
    // Builds the adjustment of a cancellation: PKEMPA names the cancelled commitment, VADEM holds
    // the negative amount and PRODU the reason.
    const auto cancelamento = [](int pkempa, const char *valor, fb::Value produ) {
        return [=](Despesa &d) { d.PKEMPA = pkempa, d.VADEM = QString::fromLatin1(valor), d.PRODU = produ; };
    };
    // The reason is 130 characters with a CR LF inside, longer than the 120 of the reason field.
    resto(111, "3/2014", 60, QDate(2014, 3, 5), "02002",
          cancelamento(101, "-150.75", u"Cancelado por erro\r\n"_s + QString(110, u'z')));
    resto(112, "4/2014", 60, QDate(2014, 3, 31), "02001", cancelamento(102, "-10.00", fb::Value()));
    // Cancels PKEMP 999, which PreparaMes never inserts, with no CODLO_ANT and an empty reason.
    resto(113, "5/2014", 60, QDate(2014, 3, 20), nullptr, cancelamento(999, "-1.00", u""_s));
    // Entity 3's cancellation; the next one is April's. Both are there to be left out.
    resto(114, "6/2014", 70, QDate(2014, 3, 10), "02001", cancelamento(103, "-7.00", fb::Value()));
    resto(115, "7/2014", 60, QDate(2014, 4, 1), "02002", cancelamento(101, "-3.00", fb::Value()));

    // Payment shares: this year's, then the carried-over ones.
    const RateioHost rateios[] = {
        {1, 1, u"15/2014"_s, 1, QDate(2014, 3, 15), u"600.00"_s, u"12345-6"_s, u"000777"_s},
        {2, 1, u"15/2014"_s, 1, QDate(2014, 3, 15), u"400.00"_s, u"998877"_s, {}},
        {3, 1, u"15/2014"_s, 1, QDate(2014, 3, 15), u"50.00"_s, u"12345-6"_s, u"DESCONTO"_s},
        {4, 1, u"15/2014"_s, 1, QDate(2014, 3, 20), u"-100.00"_s, u"12345-6"_s, u"000778"_s},
        {5, 2, u"16/2014"_s, 1, QDate(2014, 3, 10), u"300.00"_s, u"0001"_s, u""_s},
        {6, 3, u"17/2014"_s, 1, QDate(2014, 3, 31), u"75.25"_s, u"998877"_s, u"12"_s},
        {7, 1, u"15/2014"_s, 2, QDate(2014, 4, 2), u"100.00"_s, u"12345-6"_s, u"000779"_s},
        {8, 8, u"22/2014"_s, 1, QDate(2014, 3, 10), u"5.00"_s, u"998877"_s, {}},
        {9, 9, u"23/2014"_s, 1, QDate(2014, 3, 10), u"9.00"_s, u"998877"_s, {}, 3},
        {11, 2, u"16/2014"_s, 1, QDate(2014, 3, 22), u"-120.00"_s, u"0001"_s, {}},
        {12, 9, u"23/2014"_s, 1, QDate(2014, 3, 12), u"-1.00"_s, u"998877"_s, {}, 3},
        {201, 101, u"45/2013"_s, 1, QDate(2014, 3, 12), u"500.00"_s, u"12345-6"_s, u"4321"_s},
        {202, 101, u"45/2013"_s, 1, QDate(2014, 3, 12), u"80.00"_s, u"0001"_s, {}},
        {203, 101, u"45/2013"_s, 1, QDate(2014, 3, 12), u"20.00"_s, u"555"_s, u"DESCONTO"_s},
        {204, 101, u"45/2013"_s, 1, QDate(2014, 3, 25), u"-100.00"_s, u"12345-6"_s, u"4322"_s},
        {205, 102, u"46/2013"_s, 1, QDate(2014, 3, 2), u"42.00"_s, u"998877"_s, u"  "_s},
        {206, 102, u"46/2013"_s, 1, QDate(2014, 3, 28), u"-2.00"_s, u"998877"_s, {}, fb::Value()},
        {207, 101, u"45/2013"_s, 1, QDate(2014, 4, 2), u"1.00"_s, u"12345-6"_s, {}},
        {208, 103, u"47/2013"_s, 1, QDate(2014, 3, 5), u"8.00"_s, u"998877"_s, {}, 3},
        {209, 103, u"47/2013"_s, 1, QDate(2014, 3, 6), u"-0.50"_s, u"998877"_s, {}, 3},
    };
    // Negative shares are payment reversals. Shares 4 (100 of 15/2014) and 11 (120 of 16/2014) are
    // the two lines of EstornoPagamento.txt, and entity 3's share 12 is left out.
    for (const RateioHost &r : rateios)
        Insere(r);

    // Retentions: revenue fichas 801 (1112.04), 802 (1113.05), 803 (9999),
    // 804 (1210.29).
    const RetencaoHost retencoes[] = {
        {1, 801, 1, QDate(2014, 3, 15), u"30.00"_s},
        {1, 802, 1, QDate(2014, 3, 15), u"20.00"_s},
        {1, 801, 1, QDate(2014, 3, 20), u"5.00"_s},
        {2, 803, fb::Value(), QDate(2014, 3, 10), u"12.34"_s},
        {1, 801, 1, QDate(2014, 4, 1), u"1.00"_s},
        {8, 801, 1, QDate(2014, 3, 10), u"1.00"_s},
        {9, 804, 1, QDate(2014, 3, 10), u"3.00"_s},
        {101, 801, fb::Value(), QDate(2014, 3, 12), u"15.00"_s},
        {101, 802, fb::Value(), QDate(2014, 3, 12), u"5.00"_s},
        {101, 802, fb::Value(), QDate(2014, 3, 13), u"2.50"_s},
        // February's entry of 46/2013 comes first: the month's own decides the kind.
        {102, 804, fb::Value(), QDate(2014, 2, 20), u"1.00"_s},
        {102, 803, fb::Value(), QDate(2014, 3, 2), u"7.00"_s},
        {103, 801, fb::Value(), QDate(2014, 3, 5), u"4.00"_s},
    };
    // 15/2014's liquidation 1 has 30 and 5 on ficha 801, written as 35 of kind 2, and 20 on 802,
    // written as kind 1. The April entry is left out.
    for (const RetencaoHost &r : retencoes)
        Insere(r);
}

inline PagamentosDoMes::PagamentosDoMes()
{
    using namespace Qt::Literals::StringLiterals;
    // Share 1's 600 plus the 50 of share 3, withheld on the same account, make 650. Its cheque
    // 000777 and source 01 come from share 1 and link 003.
    primeiraConta.empenho = u"0152014"_s, primeiraConta.liquidacao = u"0000001"_s, primeiraConta.data = u"15032014"_s;
    primeiraConta.valor = u"0000000000650,00"_s, primeiraConta.conta = u"000000123456"_s;
    primeiraConta.cheque = u"000777"_s, primeiraConta.fonte = u"01"_s;
    // Copies the first line and changes amount, account and cheque; share 2's null cheque is
    // written 000000.
    segundaConta = primeiraConta;
    segundaConta.valor = u"0000000000400,00"_s, segundaConta.conta = u"000000998877"_s;
    segundaConta.cheque = u"000000"_s;
    // 16/2014's 300 on cash account 0001: the account and the empty cheque are written as zeros,
    // with source 00.
    caixa.empenho = u"0162014"_s, caixa.liquidacao = u"0000001"_s, caixa.data = u"10032014"_s;
    caixa.valor = u"0000000000300,00"_s, caixa.conta = u"000000000000"_s, caixa.cheque = u"000000"_s;
    caixa.fonte = u"00"_s;
    // 17/2014 sits on ficha 50, whose unit has no court code, so it is written with unit 00000.
    // Its cheque 12 becomes 000012.
    semFonte.unidade = u"00000"_s, semFonte.empenho = u"0172014"_s, semFonte.liquidacao = u"0000001"_s;
    semFonte.data = u"31032014"_s, semFonte.valor = u"0000000000075,25"_s, semFonte.conta = u"000000998877"_s;
    semFonte.cheque = u"000012"_s, semFonte.fonte = u"99"_s;
}

inline EstornosPagamentoRestosDoMes::EstornosPagamentoRestosDoMes()
{
    using namespace Qt::Literals::StringLiterals;
    // Share 204's -100 on 45/2013 is written as 100,00, with the share ID as payment number.
    estorno.unidade = u"02020"_s, estorno.empenho = u"0452013"_s, estorno.pagamento = u"0000204"_s;
    estorno.data = u"25032014"_s, estorno.valor = u"0000000000100,00"_s;
    // Share 206 has a null entity and is still written, under 46/2013's unit 02010.
    semEntidade.unidade = u"02010"_s, semEntidade.empenho = u"0462013"_s, semEntidade.pagamento = u"0000206"_s;
    semEntidade.data = u"28032014"_s, semEntidade.valor = u"0000000000002,00"_s;
}

inline PagamentosRestosDoMes::PagamentosRestosDoMes()
{
    using namespace Qt::Literals::StringLiterals;
    // Share 205: the cheque of two blanks is written 000000, and its year, 2012, comes from
    // 46/2013's issue date.
    outraUnidade.anoEmpenho = u"2012"_s, outraUnidade.unidade = u"02010"_s, outraUnidade.empenho = u"0462013"_s;
    outraUnidade.pagamento = u"0000205"_s, outraUnidade.data = u"02032014"_s;
    outraUnidade.valor = u"0000000000042,00"_s, outraUnidade.conta = u"000000998877"_s;
    outraUnidade.cheque = u"000000"_s, outraUnidade.fonte = u"00"_s;
    // Share 201: cheque 4321 is padded to 004321.
    banco.anoEmpenho = u"2013"_s, banco.unidade = u"02020"_s, banco.empenho = u"0452013"_s;
    banco.pagamento = u"0000201"_s, banco.data = u"12032014"_s, banco.valor = u"0000000000500,00"_s;
    banco.conta = u"000000123456"_s, banco.cheque = u"004321"_s, banco.fonte = u"01"_s;
    // Share 202 on the cash account, whose number and cheque are written as zeros.
    caixa = banco;
    caixa.pagamento = u"0000202"_s, caixa.valor = u"0000000000080,00"_s, caixa.conta = u"000000000000"_s;
    caixa.cheque = u"000000"_s;
    // Share 203 on account 555; DESCONTO is cut to the cheque field's six characters.
    retido = banco;
    retido.pagamento = u"0000203"_s, retido.valor = u"0000000000020,00"_s, retido.conta = u"000000000555"_s;
    retido.cheque = u"DESCON"_s;
}

// Widths 6+4+5+7+7+8+15+12+8+16+10+6 add to 104, the line width the liquidation tests pass to
// ConfereArquivo.
inline LinhaEsperada LiquidacaoEsperada::linha() const
{
    using namespace Qt::Literals::StringLiterals;
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, ug},
        {"ano do exercicio", "ano", 4, u"2014"_s},
        {"unidade orcamentaria", "numerico", 5, unidade},
        {"numero do empenho", "empenho", 7, empenho},
        {"numero da liquidacao", "numerico", 7, liquidacao},
        {"data da liquidacao", "data", 8, data},
        {"numero da nota fiscal", "bruto", 15, nota},
        {"serie da nota fiscal", "bruto", 12, serie},
        {"data da nota fiscal", "bruto", 8, dataNota},
        {"valor liquidado", "valor", 16, valor},
        {"agrupamento da folha", "bruto", 10, folha},
        {"zeros", "zeros", 6, teste_liquidacoes::kZeros6},
    });
}

// Widths add to 216, 150 of them the fixed reason.
inline LinhaEsperada EstornoLiquidacaoEsperado::linha() const
{
    using namespace Qt::Literals::StringLiterals;
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, ug},
        {"ano do exercicio", "ano", 4, u"2014"_s},
        {"unidade orcamentaria", "numerico", 5, unidade},
        {"numero do empenho", "empenho", 7, empenho},
        {"liquidacao anulada", "numerico", 7, liquidacaoAnulada},
        {"numero da anulacao", "numerico", 7, numero},
        {"data da anulacao", "data", 8, data},
        {"motivo", "bruto", 150, Branco(teste_liquidacoes::kMotivo, 150)},
        {"valor anulado", "valor", 16, valor},
        {"zeros", "zeros", 6, teste_liquidacoes::kZeros6},
    });
}

// Widths add to 112. The four zero blocks and generation kind 1 are constant, so only the first
// nine fields and the source vary.
inline LinhaEsperada PagamentoEsperado::linha() const
{
    using namespace Qt::Literals::StringLiterals;
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, ug},
        {"ano do exercicio", "ano", 4, u"2014"_s},
        {"unidade orcamentaria", "numerico", 5, unidade},
        {"numero do empenho", "empenho", 7, empenho},
        {"numero da liquidacao", "numerico", 7, liquidacao},
        {"data do pagamento", "data", 8, data},
        {"valor pago", "valor", 16, valor},
        {"conta bancaria", "numerico", 12, conta},
        {"cheque", "numerico", 6, cheque},
        {"zeros", "bruto", 11, QString(11, u'0')},
        {"zeros", "bruto", 3, QString(3, u'0')},
        {"zeros", "bruto", 6, QString(6, u'0')},
        {"zeros", "bruto", 12, QString(12, u'0')},
        {"fonte de recurso", "numerico", 2, fonte},
        {"tipo de geracao", "bruto", 1, u"1"_s},
        {"zeros", "zeros", 6, teste_liquidacoes::kZeros6},
    });
}

// Widths add to 181, with a fixed 120-character reason and indicator S.
inline LinhaEsperada EstornoPagamentoEsperado::linha() const
{
    using namespace Qt::Literals::StringLiterals;
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, ug},
        {"ano do empenho", "bruto", 4, anoEmpenho},
        {"unidade orcamentaria", "numerico", 5, unidade},
        {"numero do empenho", "empenho", 7, empenho},
        {"numero da liquidacao", "numerico", 7, liquidacao},
        {"data da anulacao", "data", 8, data},
        {"motivo", "bruto", 120, Branco(teste_liquidacoes::kMotivo, 120)},
        {"indicador", "bruto", 1, u"S"_s},
        {"valor anulado", "valor", 16, valor},
        {"tipo de geracao", "bruto", 1, u"1"_s},
        {"zeros", "zeros", 6, teste_liquidacoes::kZeros6},
    });
}

// Widths add to 53.
inline LinhaEsperada RetencaoEsperada::linha() const
{
    using namespace Qt::Literals::StringLiterals;
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, ug},
        {"ano do exercicio", "ano", 4, u"2014"_s},
        {"unidade orcamentaria", "numerico", 5, unidade},
        {"numero do empenho", "empenho", 7, empenho},
        {"numero da liquidacao", "numerico", 7, liquidacao},
        {"valor retido", "valor", 16, valor},
        {"tipo de retencao", "bruto", 1, tipo},
        {"tipo de geracao", "bruto", 1, u"1"_s},
        {"zeros", "zeros", 6, teste_liquidacoes::kZeros6},
    });
}

// Widths add to 180. Unlike the other lines, the reason comes from the struct instead of kMotivo.
inline LinhaEsperada CancelamentoRestosEsperado::linha() const
{
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, ug},
        {"ano do empenho", "bruto", 4, anoEmpenho},
        {"unidade orcamentaria", "numerico", 5, unidade},
        {"numero do empenho", "numerico", 7, empenho},
        {"numero do cancelamento", "empenho", 7, cancelamento},
        {"data do cancelamento", "data", 8, data},
        {"valor", "valor", 16, valor},
        {"motivo", "texto", 120, Branco(motivo, 120)},
        {"liquidado", "bruto", 1, liquidado},
        {"zeros", "zeros", 6, teste_liquidacoes::kZeros6},
    });
}

// Widths add to 111; there is no generation-kind field, unlike this year's payment line.
inline LinhaEsperada PagamentoRestosEsperado::linha() const
{
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, ug},
        {"ano do empenho", "bruto", 4, anoEmpenho},
        {"unidade orcamentaria", "numerico", 5, unidade},
        {"numero do empenho", "empenho", 7, empenho},
        {"numero do pagamento", "numerico", 7, pagamento},
        {"data do pagamento", "data", 8, data},
        {"valor", "valor", 16, valor},
        {"conta bancaria", "numerico", 12, conta},
        {"cheque", "numerico", 6, cheque},
        {"zeros", "numerico", 11, QString(11, u'0')},
        {"zeros", "numerico", 3, QString(3, u'0')},
        {"zeros", "numerico", 6, QString(6, u'0')},
        {"zeros", "numerico", 12, QString(12, u'0')},
        {"fonte de recurso", "numerico", 2, fonte},
        {"zeros", "zeros", 6, teste_liquidacoes::kZeros6},
    });
}

// Widths add to 180, and the exercise year is fixed at 2014.
inline LinhaEsperada EstornoPagamentoRestosEsperado::linha() const
{
    using namespace Qt::Literals::StringLiterals;
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, ug},
        {"ano do exercicio", "ano", 4, u"2014"_s},
        {"unidade orcamentaria", "numerico", 5, unidade},
        {"numero do empenho", "empenho", 7, empenho},
        {"numero do pagamento", "numerico", 7, pagamento},
        {"data do estorno", "data", 8, data},
        {"motivo", "bruto", 120, Branco(teste_liquidacoes::kMotivo, 120)},
        {"indicador", "bruto", 1, u"S"_s},
        {"valor", "valor", 16, valor},
        {"zeros", "zeros", 6, teste_liquidacoes::kZeros6},
    });
}

// Widths add to 52.
inline LinhaEsperada RetencaoRestosEsperada::linha() const
{
    return LinhaEsperada({
        {"unidade gestora", "UG", 6, ug},
        {"ano do empenho", "bruto", 4, anoEmpenho},
        {"unidade orcamentaria", "numerico", 5, unidade},
        {"numero do empenho", "empenho", 7, empenho},
        {"numero do pagamento", "numerico", 7, pagamento},
        {"valor retido", "valor", 16, valor},
        {"tipo de retencao", "bruto", 1, tipo},
        {"zeros", "zeros", 6, teste_liquidacoes::kZeros6},
    });
}
