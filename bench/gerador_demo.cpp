#include "gerador_demo.h"

#include "foundation/TabelasTce.h"
#include "platform/data/DataPacket.h"
#include "platform/fb/Attachment.h"

#include <QDate>
#include <QStringList>

namespace gerador {

using namespace Qt::Literals::StringLiterals;

namespace {

// Generated in gerador_receita.cpp: budget revenue codes "1KKK.01.00" for K
// below 50 (court code "1KKK.01.00.E" for entity E of 8) and deduction court
// codes "95" + eight digits.
constexpr int kReceitas = 50;
constexpr int kEntidades = 8;

// A consortium the court has given no managing unit yet, and a budget unit
// without its court code that no ficha uses (so the export still runs).
void GeraCodigosAusentes(fb::Attachment &att)
{
    att.execute(u"INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (9, 'Consórcio Intermunicipal de Saúde', NULL)"_s);
    att.execute(u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) "
                "VALUES ('01', '099', '01', '00099', 'Secretaria Extraordinária de Projetos', NULL)"_s);
}

// The groupings the year's payroll liquidations use are already registered
// (in March, so the month's file has them): they get a name; the others are
// registered at the year's start.
void GeraAgrupamentosFolha(fb::Attachment &att, const Ano &ano)
{
    const char *const grupos[] = {"Efetivos", "Comissionados", "Contratados", "Inativos e Pensionistas",
                                  "Agentes Políticos"};
    int i = 0;
    for (const char *nome : grupos) {
        ++i;
        const QString codigo = QString::number(i).rightJustified(2, u'0');
        const QString descricao = QString::fromUtf8(nome);
        att.execute(u"UPDATE RURAD_TIPOFOLHA SET DESCRICAO = ? WHERE CODIGO = ?"_s, {descricao, codigo});
        att.execute(u"INSERT INTO RURAD_TIPOFOLHA (CODIGO, DESCRICAO, DATACAD) SELECT ?, ?, ? FROM RDB$DATABASE "
                    "WHERE NOT EXISTS (SELECT 1 FROM RURAD_TIPOFOLHA WHERE CODIGO = ?)"_s,
                    {codigo, descricao, QDate(ano.ano, 1, 2), codigo});
    }
}

// Every fifteenth commitment of the first quarter on a budget ficha is still
// to be paid.
void GeraAPagarOrcamentario(fb::Attachment &att, const Ano &ano)
{
    att.execute(uR"(INSERT INTO FIX_CALCULA_APAGAR (PKEMP, NEMPG, VADEM, DATA)
        SELECT E.PKEMP, E.NEMPG, E.VADEM, NULL FROM DESPES E INNER JOIN DESDIS F ON F.FICHA = E.FICHA
        WHERE F.EXTRA = 'N' AND E.VADEM > 0 AND MOD(E.PKEMP, 15) = 0
          AND E.DATAE BETWEEN DATE '%1-01-01' AND DATE '%1-03-31'
          AND NOT EXISTS (SELECT 1 FROM FIX_CALCULA_APAGAR A WHERE A.PKEMP = E.PKEMP))"_s.arg(ano.ano));
}

// What each commitment (with its annulments and reinforcements) is worth and
// what was paid on it, by the commitment a child row belongs to.
const QString kSaldosEmpenhos = uR"(SELECT K, SUM(LIQ) AS LIQ, SUM(PAGO) AS PAGO FROM (
        SELECT IIF(D.PKEMPA IS NULL, D.PKEMP, D.PKEMPA) AS K, D.VADEM AS LIQ, CAST(0 AS NUMERIC(15,2)) AS PAGO
        FROM DESPES D
        UNION ALL
        SELECT IIF(D.PKEMPA IS NULL, D.PKEMP, D.PKEMPA), 0, R.VALOR
        FROM RATEIO_PAGAMENTO R INNER JOIN DESPES D ON D.PKEMP = R.PKEMP) GROUP BY K)"_s;

// No commitment is paid beyond what it is worth, and those paid off are no
// longer listed as still to be paid.
void AjustaPagamentos(fb::Attachment &att)
{
    att.execute(uR"(MERGE INTO RATEIO_PAGAMENTO R USING (
        SELECT P.ID, A.LIQ, A.PAGO FROM RATEIO_PAGAMENTO P INNER JOIN DESPES D ON D.PKEMP = P.PKEMP
        INNER JOIN (%1) A ON A.K = IIF(D.PKEMPA IS NULL, D.PKEMP, D.PKEMPA) WHERE A.PAGO > A.LIQ) S ON R.ID = S.ID
        WHEN MATCHED THEN UPDATE SET VALOR = IIF(S.LIQ <= 0, 0, FLOOR(R.VALOR * S.LIQ * 100 / S.PAGO) / 100.00))"_s
                    .arg(kSaldosEmpenhos));
    att.execute(uR"(MERGE INTO FIX_CALCULA_APAGAR F USING (SELECT K FROM (%1) WHERE PAGO >= LIQ) A ON F.PKEMP = A.K
        WHEN MATCHED THEN DELETE)"_s.arg(kSaldosEmpenhos));
}

// Every decree opens credits on two budget fichas and covers them by
// annulling a third one by the same amount, on the decree's date.
void RefazDecretos(fb::Attachment &att, const Ano &ano)
{
    att.execute(u"DELETE FROM DESALD"_s);
    att.execute(uR"(EXECUTE BLOCK AS DECLARE D INTEGER; DECLARE DT DATE; DECLARE N INTEGER = 0;
        DECLARE V1 NUMERIC(15,2); DECLARE V2 NUMERIC(15,2); DECLARE K INTEGER; DECLARE F INTEGER; BEGIN
        FOR SELECT DECRETO, MIN(DTLAN) FROM CADDECRETO GROUP BY DECRETO INTO :D, :DT DO BEGIN
            V1 = (MOD(:D * 31, 50) + 1) * 100.00; V2 = (MOD(:D * 17, 30) + 1) * 50.00;
            K = 0;
            WHILE (K < 3) DO BEGIN
                F = MOD(:D * 7919 + :K * 104729, %1) + 1;
                -- every tenth ficha is extra-budget
                IF (MOD(F, 10) = 0) THEN F = F - 1;
                N = N + 1;
                INSERT INTO DESALD (NLANC, FICHA, DECRETO, IE, VALOR, DTLAN)
                VALUES (:N, :F, :D, IIF(:K < 2, '1', '3'), DECODE(:K, 0, :V1, 1, :V2, -(:V1 + :V2)), :DT);
                K = K + 1;
            END
        END END)"_s.arg(ano.fichas));
}

// Each bank account has its bank, agency, title and export month, but for one
// left without its agency.
QString CompletaContas(fb::Attachment &att, const Ano &ano)
{
    const fb::Result r = att.query(u"SELECT MIN(CONTA) FROM DESCON WHERE AGENCIA IS NULL"_s);
    const QString semAgencia = r.rows.empty() ? QString() : r.rows.front()[0].toString();
    att.execute(uR"(UPDATE DESCON SET
        BANCO = COALESCE(BANCO, DECODE(MOD(CHAR_LENGTH(CONTA) + ASCII_VAL(RIGHT(CONTA, 1)), 3), 0, '001', 1, '104', '237')),
        AGENCIA = COALESCE(AGENCIA, IIF(CONTA = ?, NULL, LPAD(MOD(ASCII_VAL(RIGHT(CONTA, 1)) * 37, 9000) + 1000, 4, '0') || '-' || RIGHT(CONTA, 1))),
        RECUR = COALESCE(RECUR, 'Conta Movimento ' || CONTA), DT_INSERIR = COALESCE(DT_INSERIR, ?)
        WHERE BANCO IS NULL OR AGENCIA IS NULL OR RECUR IS NULL OR DT_INSERIR IS NULL)"_s,
                {semAgencia, QDate(ano.ano, 1, 1)});
    return semAgencia;
}

// The court's kinds of budget unit: the council, the secretariats, a few
// funds and a municipal authority; those without a kind stay so.
void DefineTiposUnidades(fb::Attachment &att)
{
    att.execute(uR"(UPDATE TABUNIDADE SET CODTCE = IIF(CODLO = '00001', '1',
            IIF(MOD(CAST(CODLO AS INTEGER), 7) = 3, '6', IIF(MOD(CAST(CODLO AS INTEGER), 11) = 5, '3', '2'))),
        NOME = IIF(CODLO = '00001', 'Câmara Municipal',
            IIF(MOD(CAST(CODLO AS INTEGER), 7) = 3, 'Fundo Municipal nº ' || CAST(CODLO AS INTEGER),
            IIF(MOD(CAST(CODLO AS INTEGER), 11) = 5, 'Autarquia Municipal nº ' || CAST(CODLO AS INTEGER), NOME)))
        WHERE CODTCE IS NOT NULL)"_s);
}

// The extra-budget expense fichas carry the court's codes, in turn.
void RelacionaDespesasExtra(fb::Attachment &att)
{
    att.execute(uR"(UPDATE DESDIS SET COD_TCE = DECODE(MOD(FICHA / 10, 6), 0, '20000010', 1, '20000011',
        2, '20000012', 3, '20000017', 4, '20000018', '20000019') WHERE EXTRA = 'S')"_s);
}

} // namespace

QStringList CompletaDemo(fb::Attachment &att, const Ano &ano)
{
    GeraCodigosAusentes(att);
    GeraAgrupamentosFolha(att, ano);
    GeraAPagarOrcamentario(att, ano);
    AjustaPagamentos(att);
    RefazDecretos(att, ano);
    const QString semAgencia = CompletaContas(att, ano);
    DefineTiposUnidades(att);
    RelacionaDespesasExtra(att);
    QStringList falhas = {
        u"entity 9 (Consórcio Intermunicipal de Saúde) has no managing unit"_s,
        u"budget unit 00099 has no court code"_s,
        u"every budget unit whose code is a multiple of 15 has no kind"_s,
        u"every fiftieth creditor has no CPF/CNPJ"_s,
        u"every thirty-seventh bank account has no ledger accounts"_s,
    };
    if (!semAgencia.isEmpty())
        falhas << u"bank account %1 has no agency"_s.arg(semAgencia);
    return falhas;
}

void GravaReceitasOrcamentariasTce(const QString &pasta)
{
    const auto campo = [](const char *nome) {
        return data::PacketField{QString::fromLatin1(nome), u"string"_s, QString(), 100, 0, false};
    };
    data::Packet tabela;
    tabela.fields = {campo("CODIGO"), campo("DESCRICAO"), campo("SUPERIOR"), campo("ESCRITURADA")};
    // Each revenue as a summary account with one account per entity under it;
    // every tenth revenue is missing from the court's table.
    for (int k = 0; k < kReceitas; ++k) {
        if (k % 10 == 9)
            continue;
        const QString raiz = u"1%1"_s.arg(k, 3, 10, QChar(u'0'));
        const QString sintetica = raiz + u"0000"_s;
        tabela.rows.push_back({sintetica, u"Receita %1"_s.arg(k), QString(), u"N"_s});
        for (int e = 1; e <= kEntidades; ++e)
            tabela.rows.push_back({raiz + u"0100"_s + QString::number(e), u"Receita %1 da entidade %2"_s.arg(k).arg(e),
                                   sintetica, u"S"_s});
    }
    // Deductions: all but the last few.
    for (int k = 0; k < kReceitas - 5; ++k)
        tabela.rows.push_back({u"95"_s + QString::number(k).rightJustified(8, u'0'), u"Dedução da receita %1"_s.arg(k),
                               QString(), u"S"_s});
    data::writePacketFile(tabela, pasta + u"RURAD_RECEITAORC_2014.XML"_s);
    // The extra-budget tables as the court's package brings them.
    for (const foundation::TabelaTce t : {foundation::TabelaTce::ReceitaExtra, foundation::TabelaTce::DespesaExtra}) {
        const foundation::DefinicaoTabela &definicao = foundation::Definicao(t);
        data::Packet extra;
        for (const QString &coluna : definicao.colunas)
            extra.fields.push_back(campo(qPrintable(coluna)));
        for (const auto &[codigo, descricao] : definicao.linhasEmbutidas)
            extra.rows.push_back({codigo, descricao});
        data::writePacketFile(extra, pasta + definicao.arquivo);
    }
}

} // namespace gerador
