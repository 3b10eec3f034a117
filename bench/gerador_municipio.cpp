/*
 * Builds the generated year from code alone: registers first, then budget, commitments and their
 * annulments, liquidations, day-book postings, banks, revenue, annexes and the host's odd cases,
 * all through SQL run by the engine. GeraAno fills an Ano as it goes, and the later parts read its
 * counts (fichas, creditors, commitments), so GeraCadastros must run before anything that sizes or
 * keys rows by them. Commitments pick their classification, ficha, creditor and link by modular
 * arithmetic over those counts, so every key they hold exists in the registers made earlier.
 * GravaTabelasTce writes the court's element tables from the same element list, leaving out
 * exactly the codes the generated data is meant to miss.
 */
#include "gerador_municipio.h"
#include "gerador_receita.h"
#include "gerador_anexos.h"
#include "gerador_casos.h"

#include "gerador_bancos.h"
#include "gerador_liquidacao.h"
#include "gerador_orcamento.h"

#include "platform/data/DataPacket.h"
#include "platform/fb/Attachment.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace gerador {

using namespace Qt::Literals::StringLiterals;

namespace {

// The expense elements of the generated classifications, two digits each;
// eight host sub-elements (01 to 08) of each.
const QString kElementos = u"01030405081113141618203031323335363739414647484951529192"_s;
constexpr int kDesdobros = 8;
// Personnel elements (group 1); 51 and 52 are investments (group 4).
const QString kPessoal = u".01.03.04.05.08.11.13.16."_s;
// The element the court's element table lacks, and the one whose "other"
// sub-element (99) the sub-element table lacks.
const QString kElementoForaDaTabela = u"92"_s;
const QString kElementoSemOutros = u"91"_s;

constexpr int kEntidades = 8;          // 1 and 3 to 8 are the managing unit's, 2 the council's
constexpr int kUnidades = 40;
constexpr int kVinculos = 60;
constexpr int kObras = 200;

// Scales a scale-1 count and keeps it at least `minimo`; at scale 0.001, 3000 fichas give
// lround(3) = 3, raised to the minimum of 20.
int Escala(int quantidade, const Opcoes &o, int minimo = 1)
{
    return std::max(minimo, int(std::lround(quantidade * o.escala)));
}

// Every element has kDesdobros sub-elements: 28 elements × 8 = 224 classifications, the range of K
// in ClassificacaoPsql.
int Classificacoes()
{
    return int(kElementos.size() / 2) * kDesdobros;
}

// The classification of index K (0-based) in PSQL: sets E (element), D (host
// sub-element), G (group), C (category) and CATEC.
QString ClassificacaoPsql()
{
    // K / kDesdobros picks the element and K mod kDesdobros the sub-element; K = 10 gives E =
    // "03", D = "03", a personnel element, so CATEC "3.1.90.03.03". K = 200 gives E = "52", group
    // 4, so "4.4.90.52.01".
    return uR"(E = SUBSTRING('%1' FROM 2 * (K / %2) + 1 FOR 2);
        D = LPAD(MOD(K, %2) + 1, 2, '0');
        G = IIF(POSITION('.' || E || '.' IN '%3') > 0, '1', IIF(E IN ('51', '52'), '4', '3'));
        C = IIF(G = '4', '4', '3');
        CATEC = C || '.' || G || '.90.' || E || '.' || D;)"_s
        .arg(kElementos)
        .arg(kDesdobros)
        .arg(kPessoal);
}

// The variables ClassificacaoPsql assigns; each EXECUTE BLOCK that splices that text needs these
// declarations ahead of its BEGIN.
const QString kDeclaracoesClassificacao =
    u"DECLARE K INTEGER; DECLARE E VARCHAR(2); DECLARE D VARCHAR(2); DECLARE G VARCHAR(1); "
    "DECLARE C VARCHAR(1); DECLARE CATEC VARCHAR(12);"_s;

// With `relacionadas` the condition is spliced as FALSE, so no unit is left without a court code.
void GeraEntidadesEUnidades(fb::Attachment &att, bool relacionadas)
{
    for (int e = 3; e <= kEntidades; ++e)
        att.execute(u"INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (?, ?, ?)"_s,
                    {e, u"Fundo Municipal %1"_s.arg(e), kUnidadeGestora});
    // Every tenth budget unit has no court code yet, unless all are related.
    att.execute(uR"(EXECUTE BLOCK AS DECLARE U INTEGER = 1; BEGIN
        WHILE (U <= %1) DO BEGIN
            INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP)
            VALUES ('1', LPAD(:U, 3, '0'), '01', LPAD(:U, 5, '0'), 'Secretaria Municipal nº ' || :U,
                    IIF(MOD(:U, 10) = 0 AND %2, NULL, 1000 + :U));
            U = U + 1;
        END END)"_s.arg(kUnidades).arg(relacionadas ? u"FALSE"_s : u"TRUE"_s));
}

// Fichas spread over all eight entities (MOD(F, 8) + 1) and the forty budget units; creditors'
// documents take two shapes, chosen by MOD(C, 3).
void GeraFichasECredores(fb::Attachment &att, const Ano &ano)
{
    // Every tenth ficha is extra-budget.
    att.execute(uR"(EXECUTE BLOCK AS DECLARE F INTEGER = 1; BEGIN
        WHILE (F <= %1) DO BEGIN
            INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CODLO, EXTRA)
            VALUES (:F, MOD(:F, %2) + 1, LPAD(MOD(:F, 28) + 1, 2, '0'), LPAD(MOD(:F, 120) + 1, 3, '0'),
                    MOD(:F, 40) + 1, 2000 + MOD(:F, 300), LPAD(MOD(:F, %3) + 1, 5, '0'),
                    IIF(MOD(:F, 10) = 0, 'S', 'N'));
            F = F + 1;
        END END)"_s.arg(ano.fichas).arg(kEntidades).arg(kUnidades));
    // Companies and people; one in fifty without a document.
    att.execute(uR"(EXECUTE BLOCK AS DECLARE C INTEGER = 1; BEGIN
        WHILE (C <= %1) DO BEGIN
            INSERT INTO DESFOR (CODIF, NOME, INSMF)
            VALUES (:C, 'Fornecedor ' || :C,
                    IIF(MOD(:C, 50) = 0, NULL,
                        IIF(MOD(:C, 3) = 0,
                            LPAD(MOD(:C, 1000), 3, '0') || '.' || LPAD(MOD(:C / 1000, 1000), 3, '0') || '.'
                                || LPAD(MOD(:C * 7, 1000), 3, '0') || '-' || LPAD(MOD(:C, 97), 2, '0'),
                            '08.' || LPAD(MOD(:C, 1000), 3, '0') || '.' || LPAD(MOD(:C / 1000, 1000), 3, '0')
                                || '/0001-' || LPAD(MOD(:C, 97), 2, '0'))));
            C = C + 1;
        END END)"_s.arg(ano.credores));
}

// The links' and classifications' codes match the ones GeraEmpenhos computes, so each commitment
// finds its rows here.
void GeraCodigos(fb::Attachment &att)
{
    // Resource links; every twentieth without a court source.
    att.execute(uR"(EXECUTE BLOCK AS DECLARE V INTEGER = 1; BEGIN
        WHILE (V <= %1) DO BEGIN
            INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE)
            VALUES ('1', LPAD(:V, 3, '0'), IIF(MOD(:V, 20) = 0, NULL, LPAD(MOD(:V, 30), 2, '0')));
            V = V + 1;
        END END)"_s.arg(kVinculos));
    // Expense classifications; one in twenty not related to a court sub-element.
    att.execute(uR"(EXECUTE BLOCK AS %1 BEGIN
        K = 0;
        WHILE (K < %2) DO BEGIN
            %3
            INSERT INTO TABCATEC (CATEC, NOME, ELEMENTO, DESDOBRO, COD_TCE)
            VALUES (:CATEC, 'Classificação ' || :CATEC, :E, :D, IIF(MOD(:K, 20) = 7, NULL, :CATEC));
            K = K + 1;
        END END)"_s.arg(kDeclaracoesClassificacao).arg(Classificacoes()).arg(ClassificacaoPsql()));
    // Works numbered 1 to kObras, each dated to one of five years, 2010 to 2014.
    att.execute(uR"(EXECUTE BLOCK AS DECLARE O INTEGER = 1; BEGIN
        WHILE (O <= %1) DO BEGIN
            INSERT INTO CADOBRA (SEQUENCIAL, NUMERO, ANO) VALUES (:O, :O, 2010 + MOD(:O, 5));
            O = O + 1;
        END END)"_s.arg(kObras));
}

// Three authorisers a year for each entity of the managing unit but the last,
// which has none.
void GeraOrdenadores(fb::Attachment &att, const Ano &ano)
{
    const QDate inicio(ano.ano, 1, 1);
    for (int e : ano.entidades) {
        // The entity excluded is the list's last, entity 8 as GeraCadastros builds it.
        if (e == ano.entidades.back())
            continue;
        // Codes are e * 100 + i padded to eleven digits; the three dates fall 0, 120 and 240 days
        // into the year.
        for (int i = 0; i < 3; ++i)
            att.execute(u"INSERT INTO RURAD_ORDENADOR (CODIGO, UNIDADE, NOME, DTPRESTACAO) "
                        "VALUES (?, ?, ?, ?)"_s,
                        {QString::number(e * 100 + i).rightJustified(11, u'0'), QString::number(e),
                         u"Ordenador %1 da entidade %2"_s.arg(i).arg(e), inicio.addDays(i * 120)});
    }
}

} // namespace

// Sets the Ano counts before the register generators read them; GeraOrdenadores needs `entidades`
// filled.
void GeraCadastros(fb::Attachment &att, Ano &ano, const Opcoes &opcoes)
{
    ano.ano = opcoes.ano;
    ano.fichas = Escala(3000, opcoes, 20);
    ano.credores = Escala(15000, opcoes, 100);
    // Entity 2 is left out: it is the council's and has its own managing unit.
    ano.entidades = {1};
    for (int e = 3; e <= kEntidades; ++e)
        ano.entidades << e;
    GeraEntidadesEUnidades(att, opcoes.unidadesRelacionadas);
    GeraFichasECredores(att, ano);
    GeraCodigos(att);
    GeraOrdenadores(att, ano);
}

void GeraEmpenhos(fb::Attachment &att, Ano &ano, const Opcoes &opcoes)
{
    // Needed by the SQL below and, later, by GeraLiquidacoes.
    ano.empenhos = Escala(200000, opcoes, 120);
    // Numbers follow the dates through the year. Histories run from a few
    // words to past the 510 characters the court takes, some with line breaks.
    att.execute(uR"(EXECUTE BLOCK AS DECLARE I INTEGER = 1; %1 BEGIN
        WHILE (I <= %2) DO BEGIN
            K = MOD(I * 37, %3);
            %4
            INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, VINGRUPO, VINCODIGO, CATEC, CODOBRA, CATEGORIA, GRUPO,
                                MODALIDADE, ELEMENTO, DESDOBRO, LICIT, PROCLIC, TPEM, DATAE, VADEM, PRODU)
            VALUES (:I, :I, MOD(:I * 7919, %5) + 1, MOD(:I * 104729, %6) + 1, '1', LPAD(MOD(:I, %7) + 1, 3, '0'),
                    :CATEC, IIF(MOD(:I, 20) = 0, MOD(:I, %8) + 1, NULL), :C, :G, '90', :E, :D,
                    DECODE(MOD(:I, 8), 0, 'PREGAO PRESENCIAL', 1, 'DISPENSA', 2, 'CONCORRENCIA', 3, 'CONVITE',
                           4, 'TOMADA DE PRECOS', 5, 'INEXIGIBILIDADE', 6, 'PREGAO ELETRONICO', 'NAO SE APLICA'),
                    DECODE(MOD(:I, 5), 0, NULL, 1, MOD(:I, 999) || '/14', 2, MOD(:I, 999) || '/%9',
                           3, CAST(MOD(:I, 999) AS VARCHAR(10)), ''),
                    DECODE(MOD(:I, 5), 0, 'OR', 1, 'ES', 2, 'GL', 3, 'OR', 'AD'),
                    DATEADD(((:I - 1) * 365 / %2) DAY TO DATE '%9-01-01'),
                    CAST((MOD(:I * 7, 100000) + 1) * 1.37 AS NUMERIC(15,2)),
                    RPAD('Empenho ' || :I || ' à Secretaria nº ' || MOD(:I, 40)
                             || IIF(MOD(:I, 50) = 0, ASCII_CHAR(13) || ASCII_CHAR(10), ' - '),
                         20 + MOD(:I * 13, 600), 'aquisição de material de consumo e serviços; '));
            I = I + 1;
        END END)"_s.arg(kDeclaracoesClassificacao)
                     .arg(ano.empenhos)
                     .arg(Classificacoes())
                     .arg(ClassificacaoPsql())
                     .arg(ano.fichas)
                     .arg(ano.credores)
                     .arg(kVinculos)
                     .arg(kObras)
                     .arg(ano.ano));
    // Every tenth commitment is partly annulled five days later (within the year).
    att.execute(uR"(INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, VINGRUPO, VINCODIGO, CATEC, CATEGORIA, GRUPO,
                                        MODALIDADE, ELEMENTO, DESDOBRO, TPEM, DATAE, VADEM, PRODU, PKEMPA, DTLIQ)
        SELECT %1 + PKEMP / 10, %1 + PKEMP / 10, FICHA, CODIF, VINGRUPO, VINCODIGO, CATEC, CATEGORIA, GRUPO,
               MODALIDADE, ELEMENTO, DESDOBRO, TPEM,
               MINVALUE(DATEADD(5 DAY TO DATAE), DATE '%2-12-31'), -CAST(VADEM / 4 AS NUMERIC(15,2)),
               IIF(MOD(PKEMP, 30) = 0, NULL, 'Anulação parcial do empenho ' || NEMPG || ' - valor não utilizado'),
               PKEMP, IIF(MOD(PKEMP, 20) = 0, DATAE, NULL)
        FROM DESPES WHERE MOD(PKEMP, 10) = 0)"_s.arg(ano.empenhos).arg(ano.ano));
    // One annulment per multiple of ten up to `empenhos`, so this is the number of rows inserted
    // above.
    ano.estornos = ano.empenhos / 10;
}

// Order matters: budget needs fichas, commitments need fichas and creditors, liquidations need the
// commitments.
Ano GeraAno(fb::Attachment &att, const Opcoes &opcoes)
{
    Ano ano;
    GeraCadastros(att, ano, opcoes);
    GeraOrcamento(att, ano);
    GeraEmpenhos(att, ano, opcoes);
    GeraLiquidacoes(att, ano, opcoes);
    // Both monthly counts are scaled with a minimum of 1.
    GeraLancamentos(att, ano.ano, Escala(500000, opcoes), Escala(20000, opcoes));
    GeraBancos(att, opcoes);
    GeraReceitas(att, ano, opcoes);
    GeraAnexos(att, ano, opcoes);
    GeraCasosDoHost(att, ano);
    return ano;
}

void GeraLancamentos(fb::Attachment &att, int ano, int doMes, int porMes)
{
    // Made before the rows, so the index is built as they are inserted.
    att.execute(u"CREATE INDEX IDX_CONDIA_TCE_DATAE ON CONDIA_TCE (DATAE)"_s);
    att.execute(uR"(
        EXECUTE BLOCK AS DECLARE M INTEGER = 1; DECLARE I INTEGER; DECLARE N INTEGER; DECLARE S INTEGER = 0;
        BEGIN WHILE (M <= 12) DO BEGIN N = IIF(M = 3, %1, %2); I = 0;
        WHILE (I < N) DO BEGIN S = S + 1;
        INSERT INTO CONDIA_TCE (SEQUENCIA, UG, IE, DATAE, EVENTO, CHAVE, BALCO, DISCRI, CREDI, DEBIT, ISF, CODLO)
        VALUES (:S, MOD(:I / 4, 3) + 1, IIF(MOD(:I, 97) = 0, 40, MOD(:I / 4, 30)),
        DATEADD(MOD(:I / 4, 28) DAY TO CAST('%3-' || :M || '-01' AS DATE)),
        'EV' || MOD(:I / 8, 50), 'K' || (:I / 4), IIF(MOD(:I, 101) = 0, NULL, '1138101' || MOD(:I, 7)),
        'Pagamento do empenho nº ' || (:I / 4) || ' à Secretaria de Saúde',
        IIF(MOD(:I, 2) = 0, 125.50, 0), IIF(MOD(:I, 2) = 1, 125.50, 0), 'F', '02001');
        I = I + 1; END M = M + 1; END END)"_s.arg(doMes).arg(porMes).arg(ano));
}

void GravaTabelasTce(const QString &pasta)
{
    // Each column a string of up to 100 characters.
    const auto campo = [](const char *nome) {
        return data::PacketField{QString::fromLatin1(nome), u"string"_s, QString(), 100, 0, false};
    };
    data::Packet elementos;
    elementos.fields = {campo("ELEMENTO"), campo("DESCRICAO")};
    data::Packet subElementos;
    subElementos.fields = {campo("ELEMENTO"), campo("SUB"), campo("DESCRICAO")};
    // Walks the element list two characters at a time, as ClassificacaoPsql does.
    for (qsizetype i = 0; i < kElementos.size(); i += 2) {
        const QString elemento = kElementos.mid(i, 2);
        // Element 92 is left out of the element table, though its sub-elements below are kept.
        if (elemento != kElementoForaDaTabela)
            elementos.rows.push_back({elemento, u"Elemento de despesa %1"_s.arg(elemento)});
        // Host sub-elements 07 and 08 are not in the court's table.
        for (int sub = 1; sub <= 6; ++sub)
            subElementos.rows.push_back(
                {elemento, QString::number(sub).rightJustified(2, u'0'), u"Subelemento %1"_s.arg(sub)});
        // Element 91 gets no "99" row.
        if (elemento != kElementoSemOutros)
            subElementos.rows.push_back({elemento, u"99"_s, u"Outros"_s});
    }
    // Both files end up in `pasta`, which must end with the separator.
    data::writePacketFile(elementos, pasta + u"RURAD_ELEMDESP_2013.XML"_s);
    data::writePacketFile(subElementos, pasta + u"RURAD_SUBELEMDESP_2013.XML"_s);
}

} // namespace gerador
