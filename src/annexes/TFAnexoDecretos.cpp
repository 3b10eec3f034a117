/*
 * Builds the report of the decrees' issue, one act per decree found for the period. The decree
 * list is read first, and when it is empty there is no report and Imprime shows a warning instead.
 * For each decree, LeDecreto runs six prepared statements in the same snapshot and gathers the
 * Article 1 total, the credit type, the received and annulled allocations and the covering sums.
 * Each act starts on a new Letter page with its title, ementa, three articles and allocation
 * lists, and ends with a closing kept together on one page. Every band is built at once, not
 * deferred as in the listing annexes.
 */
#include "annexes/TFAnexoDecretos.h"

#include "foundation/Tdm.h"
#include "foundation/TrechosSql.h"
#include "foundation/NaturezaAlteracao.h"
#include "foundation/FuncoesTce.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Columns.h"
#include "platform/fb/Snapshot.h"
#include "platform/fb/Statement.h"
#include "platform/report/AmountFormat.h"
#include "platform/report/Output.h"
#include "platform/report/Paginator.h"
#include "platform/ui/Seams.h"

#include <map>

namespace annexes {
namespace {

using report::Align;
using report::Band;
using report::FontSpec;

// Letter paper is 215.9 mm wide. The header and every box of an act use this width instead of
// kLarguraAnexo.
constexpr double kLargura = 215.9 - 2 * 6.35;   // mm between the margins

// Printer fonts are drawn with fixed-pitch stand-ins of the same pitch.
const FontSpec kFonteCabecaAto{QStringLiteral("Draft 10cpi"), 12, true};
const FontSpec kFonteEmenta{QStringLiteral("Tahoma"), 10, false, true};
const FontSpec kFonteArtigo{QStringLiteral("Courier New"), 10};
const FontSpec kFonteLista{QStringLiteral("Roman 20cpi"), 8};
const FontSpec kFonteCobertura{QStringLiteral("Roman 20cpi"), 11};
const FontSpec kFonteAnulacao{QStringLiteral("Roman 20cpi"), 10};
const FontSpec kFonteLocal{QStringLiteral("Arial"), 10};
const FontSpec kFonteAssinatura{QStringLiteral("Roman 20cpi"), 10};
const FontSpec kFonteEncerramento{QStringLiteral("Roman 20cpi"), 8};

constexpr double kLinhaLista = 3.4;     // mm per line of an allocation list

// Line breaks inside memo texts are written as a bare carriage return.
const QString CR = QStringLiteral("\r");

// The allocations of a decree, with their budget unit, classification and
// resource source; `condicao` picks the received or the annulled ones.
QString ComandoAlocacoes(const QString &condicao, const QString &ordem)
{
    // The only parameter is positional: the decree number. `condicao` and `ordem` are spliced in
    // as given, and the budget unit's join condition comes from UnidadeDoCodlo. Every table after
    // DESALD is a left join, so an allocation whose ficha or names are missing still gives a row.
    return QStringLiteral("SELECT D.FONINDUSO, D.FONGRUPO, D.FONCODIGO, A.FICHA, D.VINGRUPO, D.VINCODIGO, "
                          "FI.FONINDUSONOME AS FONINDUSODESCR, FG.FONGRUPONOME AS FONGRUPODESCR, "
                          "FC.FONCODIGONOME AS FONCODIGODESCR, VG.VINGRUPONOME AS VINGRUPODESCR, "
                          "VC.VINCODIGONOME AS VINCODIGODESCR, "
                          "D.PODER, P.NOME AS PODER_NOME, D.ORGAO, O.NOME AS ORGAO_NOME, "
                          "D.UNIDADE, U.NOME AS UNIDADE_NOME, D.PROGRAMA, J.NOME AS PROGRAMA_NOME, "
                          "D.CFPRO, D.CATEC, C.NOME, A.VALOR, A.IE "
                          "FROM DESALD A "
                          "LEFT JOIN DESDIS D ON D.FICHA = A.FICHA "
                          "LEFT JOIN TABCATEC C ON C.CATEC = D.CATEC "
                          "LEFT JOIN TABPODER P ON P.PODER = D.PODER "
                          "LEFT JOIN TABORGAO O ON O.ORGAO = D.ORGAO AND O.PODER = D.PODER "
                          "LEFT JOIN TABUNIDADE U ON ")
        + foundation::UnidadeDoCodlo(QStringLiteral("U"), QStringLiteral("D.CODLO"))
        + QStringLiteral(" "
                          "LEFT JOIN TABPROJATIV J ON J.PROJATIV = D.PROJATIV "
                          "LEFT JOIN FONINDUSO FI ON FI.FONINDUSO = D.FONINDUSO "
                          "LEFT JOIN FONGRUPO FG ON FG.FONGRUPO = D.FONGRUPO "
                          "LEFT JOIN FONCODIGO FC ON FC.FONGRUPO = D.FONGRUPO AND FC.FONCODIGO = D.FONCODIGO "
                          "LEFT JOIN VINGRUPO VG ON VG.VINGRUPO = D.VINGRUPO "
                          "LEFT JOIN VINCODIGO VC ON VC.VINGRUPO = D.VINGRUPO AND VC.VINCODIGO = D.VINCODIGO "
                          "WHERE ")
        + condicao + QStringLiteral(" AND A.DECRETO = ? ORDER BY ") + ordem;
}

// What one decree's page shows, read before it is laid out.
struct Decreto
{
    // A SUM over no rows is null, which Valor reads as 0.
    fb::Decimal total;   // Article 1: the allocations received
    // Kept when the decree has no allocation or its first ficha has no DESDIS row.
    QString tipoCredito = TipoCredito(std::nullopt);
    // Empty results, so a decree that is not read prints empty lists.
    Dados positivos{fb::Result{}};
    Dados negativos{fb::Result{}};
    std::vector<fb::Decimal> coberturas;   // per kind of change other than supplementation
};

// The statements of a decree's page, prepared once in the report's snapshot
// and run there with each decree's number.
struct ConsultasDecreto
{
    // The indices of `c` follow ComandosDoDecreto: 0 total, 1 first ficha, 2 the ficha's row, 3
    // positive allocations, 4 negative allocations, 5 sums by kind. The members are references, so
    // the snapshot must outlive this object.
    explicit ConsultasDecreto(fb::Snapshot &banco, const QStringList &c = ComandosDoDecreto())
        : leitura(banco), total(banco.statement(c[0])), primeira(banco.statement(c[1])),
          ficha(banco.statement(c[2])), positivos(banco.statement(c[3])), negativos(banco.statement(c[4])),
          coberturas(banco.statement(c[5]))
    {
    }

    fb::Result executa(fb::Statement &consulta, const fb::Params &valores)
    {
        // Runs in the snapshot's transaction, so every decree reads the same picture as the decree
        // list.
        return consulta.execute(valores, &leitura.transaction());
    }

    fb::Snapshot &leitura;
    fb::Statement &total, &primeira, &ficha, &positivos, &negativos, &coberturas;
};

// The annulled allocations: negative ones of a supplementation or of kind 3.
fb::Result Anulacoes(fb::Result negativos)
{
    const int ie = fb::ColumnIndex(negativos.columns).require(QStringLiteral("IE"));
    // Keeps only the rows whose kind is supplementation or 3 and drops every other negative
    // allocation.
    std::erase_if(negativos.rows, [ie](const fb::Row &r) {
        const int natureza = foundation::NaturezaAlteracao(r[size_t(ie)].toString());
        return natureza != foundation::kSuplementacao && natureza != 3;
    });
    return negativos;
}

// What covers the credit: the sums of the kinds other than supplementation,
// kind by kind; the blank or unknown kinds together, first.
std::vector<fb::Decimal> Coberturas(const Dados &porTipo)
{
    // std::map keeps the kinds in ascending order, so the covering lines print in that order. Each
    // sum starts from a default fb::Decimal, and the supplementation rows are skipped.
    std::map<int, fb::Decimal> somas;
    for (int r = 0; r < porTipo.Linhas(); ++r) {
        const int natureza = foundation::NaturezaAlteracao(porTipo.Texto(r, QStringLiteral("IE")));
        if (natureza != foundation::kSuplementacao)
            somas[natureza] = somas[natureza] + porTipo.Valor(r, QStringLiteral("TOTAL"));
    }
    std::vector<fb::Decimal> coberturas;
    for (const auto &[natureza, soma] : somas)
        coberturas.push_back(soma);
    return coberturas;
}

Decreto LeDecreto(ConsultasDecreto &consultas, const fb::Value &numero)
{
    Decreto d;
    // A decree numbered 0 (or none) has no allocations of its own.
    if (numero.isNull() || numero.toInt64() <= 0)
        return d;
    const fb::Params decreto{numero};
    // The exact sum of the rows listed under Article 1.
    d.total = Dados(consultas.executa(consultas.total, decreto)).Valor(0, QStringLiteral("TOTAL"));
    const fb::Result primeira = consultas.executa(consultas.primeira, decreto);
    if (!primeira.rows.empty()) {
        // rows[0][0] is FICHA, the only column of the second statement, and it is the allocation
        // with the lowest NLANC. The ficha's DOTAC and trimmed CREDITO decide the credit type.
        const fb::Result ficha = consultas.executa(consultas.ficha, {primeira.rows[0][0]});
        if (!ficha.rows.empty()) {
            const Dados f(ficha);
            d.tipoCredito = TipoCredito(FichaCredito{f.Valor(0, QStringLiteral("DOTAC")),
                                                     f.Texto(0, QStringLiteral("CREDITO")).trimmed()});
        }
    }
    d.positivos = Dados(consultas.executa(consultas.positivos, decreto));
    // The negatives are filtered by Anulacoes before Dados indexes them.
    d.negativos = Dados(Anulacoes(consultas.executa(consultas.negativos, decreto)));
    d.coberturas = Coberturas(Dados(consultas.executa(consultas.coberturas, decreto)));
    return d;
}

// The municipality's row, as the acts are signed.
struct Municipio
{
    CabecalhoAnexo cabecalho;
    QString cidade, prefeito, cargo;
};

Municipio LeMunicipio(fb::Snapshot &banco, const EscolhaAnexo &escolha)
{
    // Only the first CADCLI row is read. linhaEntidade is set even when the table is empty, and
    // every other text then stays empty.
    const Dados c(banco.query(QStringLiteral("SELECT CLNT1, MEXER, CID, PRE, PREN FROM CADCLI")));
    Municipio m;
    m.cabecalho.linhaEntidade = escolha.LinhaEntidade();
    if (c.Linhas() == 0)
        return m;
    m.cabecalho.entidade = c.Texto(0, QStringLiteral("CLNT1"));
    m.cabecalho.exercicio = c.Texto(0, QStringLiteral("MEXER"));
    m.cabecalho.referencia = QStringLiteral("EXERCÍCIO : ") + m.cabecalho.exercicio;
    m.cidade = c.Texto(0, QStringLiteral("CID"));
    m.prefeito = c.Texto(0, QStringLiteral("PREN"));
    m.cargo = c.Texto(0, QStringLiteral("PRE"));
    return m;
}

// The acts are decrees when the municipality's own entity is of kind 1.
bool SaoDecretos(fb::Snapshot &banco)
{
    // Any TIPO other than "1" after trimming, a missing entity row or no CADCLI match gives
    // portarias instead of decrees.
    const fb::Result tipo = banco.query(QStringLiteral(
        "SELECT TABEMPRESA.TIPO FROM TABEMPRESA WHERE TABEMPRESA.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI)"));
    return !tipo.rows.empty() && tipo.rows[0][0].toString().trimmed() == QLatin1String("1");
}

Band Topo(const CabecalhoAnexo &cabecalho)
{
    // The rule is drawn 1 mm under where TextosCabecalho says the texts end, so it sits at 18 mm,
    // or 23.5 mm with an annex title.
    Band band(kAlturaTopoDecretos);
    const double fim = TextosCabecalho(band, cabecalho, kLargura);
    band.line(QPointF(0, fim + 1), QPointF(kLargura, fim + 1));
    return band;
}

Band Memo(const QRectF &caixa, const QString &texto, const FontSpec &fonte, Align alinhamento = Align::Left)
{
    // The band is as tall as the box's bottom edge, so a box at y 1 with height 6 makes a 7 mm
    // band.
    Band band(caixa.bottom());
    band.memo(caixa, texto, fonte, alinhamento);
    return band;
}

// A budget unit's line: power, organ, unit and its name.
Band Unidade(const Dados &d, int r)
{
    // One list line of 4.0 mm: power at x 0, organ at 6, unit at 12 and the unit's name from 21.
    Band band(kLinhaLista + 0.6);
    band.text(QRectF(0, 0.6, 6, kLinhaLista), d.Texto(r, QStringLiteral("PODER")), kFonteLista)
        .text(QRectF(6, 0.6, 6, kLinhaLista), d.Texto(r, QStringLiteral("ORGAO")), kFonteLista)
        .text(QRectF(12, 0.6, 8, kLinhaLista), d.Texto(r, QStringLiteral("UNIDADE")), kFonteLista)
        .text(QRectF(21, 0.6, 150, kLinhaLista), d.Texto(r, QStringLiteral("UNIDADE_NOME")), kFonteLista);
    return band;
}

// One allocation in four lines: ficha, programme and amount; classification
// and resource source; the source's group; the resource link.
Band Alocacao(const Dados &d, int r)
{
    // Every field except VALOR is printed as trimmed text.
    const auto T = [&](const char *campo) { return d.Texto(r, QLatin1String(campo)); };
    const double h = kLinhaLista;
    // 13.6 mm: four lines of kLinhaLista each, with no gap between allocations.
    Band band(4 * h);
    band.text(QRectF(0, 0, 12, h), T("FICHA"), kFonteLista, Align::Right)
        .text(QRectF(14, 0, 32, h), T("CFPRO"), kFonteLista)
        .text(QRectF(48, 0, 118, h), T("PROGRAMA_NOME"), kFonteLista)
        .text(QRectF(166, 0, kLargura - 166, h), TextoValor(d.Valor(r, QStringLiteral("VALOR"))), kFonteLista,
              Align::Right)
        .text(QRectF(14, h, 25, h), T("CATEC"), kFonteLista)
        .text(QRectF(40, h, 90, h), T("NOME"), kFonteLista)
        .text(QRectF(132, h, 17, h), QStringLiteral("F.R. Grupo: "), kFonteLista)
        .text(QRectF(150, h, 5, h), T("FONINDUSO"), kFonteLista)
        .text(QRectF(156, h, 8, h), T("FONGRUPO"), kFonteLista)
        .text(QRectF(165, h, 8, h), T("FONCODIGO"), kFonteLista)
        .text(QRectF(14, 2 * h, 10, h), T("FONGRUPO"), kFonteLista)
        .text(QRectF(26, 2 * h, 150, h), T("FONGRUPODESCR"), kFonteLista)
        .text(QRectF(14, 3 * h, 10, h), T("VINGRUPO"), kFonteLista)
        .text(QRectF(26, 3 * h, 14, h), T("VINCODIGO"), kFonteLista)
        .text(QRectF(42, 3 * h, 150, h), T("VINCODIGODESCR"), kFonteLista);
    return band;
}

// The allocations by budget unit, each unit headed by its line.
void Alocacoes(report::Paginator &p, const Dados &d, bool unidadeJunta)
{
    // The group key is the power, organ and unit together. Runs follow the order of the rows, so
    // both allocation statements sort by these three columns first.
    const auto unidade = [&d](int r) {
        return QStringList{d.Texto(r, QStringLiteral("PODER")), d.Texto(r, QStringLiteral("ORGAO")),
                           d.Texto(r, QStringLiteral("UNIDADE"))};
    };
    for (const report::Range grupo : report::groupRuns(d.Todas(), unidade)) {
        // Received allocations keep each unit on one page; the annulled ones may break across
        // pages.
        p.beginGroup({.keepTogether = unidadeJunta});
        p.add(Unidade(d, grupo.first));
        for (int r = grupo.first; r < grupo.last; ++r)
            p.add(Alocacao(d, r));
        p.endGroup();
    }
}

// Nothing for a decree stored without its date.
QString DataPorExtenso(const QDate &data, const QString &de)
{
    if (!data.isValid())
        return QString();
    // The day is padded to two digits, then come `de`, the month's name, `de` again and the year.
    // The two-value arg fills every %2 with `de` and %3 with the month.
    return QStringLiteral("%1 %2 %3 %2 %4")
        .arg(data.day(), 2, 10, QLatin1Char('0'))
        .arg(de, NomeMesPorExtenso(data.month()))
        .arg(data.year());
}

} // namespace

QString NomeMesPorExtenso(int mes)
{
    static const char *const nomes[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                        "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    // A month outside 1 to 12 gives an empty name instead of failing.
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomes[mes - 1]) : QString();
}

// The checks run in order. No ficha gives especial, and a positive DOTAC gives suplementar
// whatever CREDITO holds. Otherwise CREDITO "OR" gives suplementar, "EX" gives extraordinário and
// any other value gives especial. The blanks on both sides let the result sit between words.
QString TipoCredito(const std::optional<FichaCredito> &ficha)
{
    if (!ficha)
        return QStringLiteral(" especial ");
    if (ficha->DOTAC > fb::Decimal())
        return QStringLiteral(" suplementar ");
    if (ficha->CREDITO == QLatin1String("OR"))
        return QStringLiteral(" suplementar ");
    if (ficha->CREDITO == QLatin1String("EX"))
        return QStringLiteral(" extraordinário ");
    return QStringLiteral(" especial ");
}

QString TituloDecreto(bool decreto, const fb::Value &numero, const QDate &data, const fb::Value &lei)
{
    // The date is uppercased here and again with the whole title, and the first ç is changed to Ç
    // by hand. With no date the title reads " , DE  - LEI N." followed by the law.
    QString dataTexto = foundation::UpperAscii(DataPorExtenso(data, QStringLiteral("DE")));
    if (const qsizetype c = dataTexto.indexOf(u'ç'); c >= 0)
        dataTexto[c] = u'Ç';
    return foundation::UpperAscii((decreto ? QStringLiteral("DECRETO Nº ") : QStringLiteral("PORTARIA Nº "))
                                  + numero.toString() + QStringLiteral(" , DE ") + dataTexto
                                  + QStringLiteral(" - LEI N.") + lei.toString());
}

// AtosDecreto receives the period condition as an extra filter. The undated branch refers to the
// outer table as CADDECRETO, and the acts come out in decree-number order.
QString ComandoDecretos()
{
    // A decree stored without its date is an act of the period its changes
    // are dated in, as the court's files send them; its date prints blank. A
    // decree entered more than once (another date or law) is one act, headed
    // and dated as first entered: a dated entry before one without a date.
    return QStringLiteral("SELECT DECRETO AS NUMDEC, DTLAN, LEI FROM %1 D ORDER BY DECRETO")
        .arg(foundation::AtosDecreto(QStringLiteral(
            " AND ((DTLAN >= :DTINI AND DTLAN <= :DTFIM) "
            "OR (DTLAN IS NULL AND EXISTS (SELECT 1 FROM DESALD A WHERE A.DECRETO = CADDECRETO.DECRETO "
            "AND A.DTLAN >= :DTINI AND A.DTLAN <= :DTFIM)))")));
}

// ConsultasDecreto reads these statements by position. The negative list sorts by ficha before
// programme, while the positive one sorts by programme first.
QStringList ComandosDoDecreto()
{
    return {QStringLiteral("SELECT SUM(VALOR) AS TOTAL FROM DESALD WHERE DECRETO = ? AND VALOR > 0"),
            QStringLiteral("SELECT FIRST 1 FICHA FROM DESALD WHERE DECRETO = ? ORDER BY NLANC"),
            QStringLiteral("SELECT DOTAC, ESPECIAL, CREDITO FROM DESDIS WHERE FICHA = ?"),
            ComandoAlocacoes(QStringLiteral("A.VALOR > 0"),
                             QStringLiteral("D.PODER, D.ORGAO, D.UNIDADE, D.PROGRAMA, A.FICHA, D.CFPRO, D.CATEC, "
                                            "A.VALOR")),
            ComandoAlocacoes(QStringLiteral("A.VALOR < 0"),
                             QStringLiteral("D.PODER, D.ORGAO, D.UNIDADE, A.FICHA, D.PROGRAMA, D.CFPRO, D.CATEC, "
                                            "A.VALOR")),
            QStringLiteral("SELECT IE, SUM(VALOR) AS TOTAL FROM DESALD WHERE DECRETO = ? GROUP BY IE")};
}

// Letter portrait, unlike the A4 landscape of the listing annexes.
report::PageSetup PaginaDecretos()
{
    report::PageSetup setup;
    setup.size = QPageSize(QPageSize::Letter);
    setup.orientation = QPageLayout::Portrait;
    return setup;
}

std::optional<report::PagedReport> TFAnexoDecretos::Paginas(fb::Attachment &banco) const
{
    fb::Snapshot leitura(banco);
    return Paginas(leitura);
}

std::optional<report::Document> TFAnexoDecretos::Relatorio(fb::Attachment &banco) const
{
    fb::Snapshot leitura(banco);
    return Relatorio(leitura);
}

std::optional<report::Document> TFAnexoDecretos::Relatorio(fb::Snapshot &banco) const
{
    // No decrees in the period give no document, the same as Paginas.
    const std::optional<report::PagedReport> paginas = Paginas(banco);
    if (!paginas)
        return std::nullopt;
    return paginas->document();
}

std::optional<report::PagedReport> TFAnexoDecretos::Paginas(fb::Snapshot &banco) const
{
    // Only the period is bound here, not the full set that TFAnexo::Parametros gives.
    fb::Params periodo;
    periodo.set(QStringLiteral("DTINI"), m_escolha.DtIni);
    periodo.set(QStringLiteral("DTFIM"), m_escolha.DtFim);
    const fb::Result decretos = banco.query(ComandoDecretos(), periodo);
    // Returns before anything else is read or prepared.
    if (decretos.rows.empty())
        return std::nullopt;
    const bool decreto = SaoDecretos(banco);
    const Municipio m = LeMunicipio(banco, m_escolha);
    ConsultasDecreto consultas(banco);
    const double w = kLargura;

    report::Paginator p(PaginaDecretos());
    p.setPageHeader(Topo(m.cabecalho));
    enum class C { NUMDEC, DTLAN, LEI };
    // Resolves the three column names to positions once for every row.
    const fb::Columns<C, 3> colunas(decretos, {"NUMDEC", "DTLAN", "LEI"});
    for (const fb::Row &linha : decretos.rows) {
        const fb::Value &numero = colunas.of(linha, C::NUMDEC);
        const QDate data = colunas.of(linha, C::DTLAN).toDate();
        // Each decree is read completely before any of its bands are added.
        const Decreto d = LeDecreto(consultas, numero);
        // The outer group starts each act on a new page. It is closed only after the nested
        // closing group.
        p.beginGroup({.newPage = true});
        p.add(Memo(QRectF(0, 1, w, 6), TituloDecreto(decreto, numero, data, colunas.of(linha, C::LEI)),
                   kFonteCabecaAto, Align::Center));
        // The ementa is right-aligned in the right two thirds of the width.
        p.add(Memo(QRectF(w / 3, 2, w * 2 / 3, 5),
                   QStringLiteral("Abre no orçamento vigente crédito adicional") + d.tipoCredito
                       + QStringLiteral("e da outras providências") + CR + CR,
                   kFonteEmenta, Align::Right));
        // A 10 mm band holding two 5 mm memos: the preamble, then Article 1 with the padded total.
        Band artigo1(10);
        artigo1
            .memo(QRectF(0, 0, w, 5),
                  QStringLiteral("O(A) PREFEITO(A) MUNICIPAL DE ") + m.cidade
                      + QStringLiteral(", no uso de suas atribuições legais.") + CR + CR
                      + (decreto ? QStringLiteral(" DECRETA:") : QStringLiteral(" resolve:")) + CR,
                  kFonteArtigo)
            .memo(QRectF(0, 5, w, 5),
                  QStringLiteral("Artigo 1o.- Fica aberto no orçamento vigente, um crédito adicional") + d.tipoCredito
                      + QStringLiteral("na importância de ") + QStringLiteral("R$")
                      + foundation::EspacosEsquerda(report::formatAmount(d.total), 17)
                      + QStringLiteral(" distribuídos as seguintes dotações:") + CR + CR,
                  kFonteArtigo);
        p.add(artigo1);
        // The received allocations are kept together by unit; the annulled ones are passed false.
        Alocacoes(p, d.positivos, true);
        p.add(Memo(QRectF(0, 2, w, 5),
                   QStringLiteral("Artigo 2o.- O crédito aberto na forma do artigo anterior será coberto com recursos "
                                  "provenientes de: "),
                   kFonteArtigo));
        // One 5 mm line per kind with only its amount, right-aligned; a zero sum prints blank.
        for (const fb::Decimal &valor : d.coberturas) {
            Band cobertura(5);
            cobertura.text(QRectF(w - 60, 0.5, 60, 4.5), TextoValor(valor, true), kFonteCobertura, Align::Right);
            p.add(cobertura);
        }
        Band anulacao(6);
        anulacao.text(QRectF(0, 1.5, 40, 4.5), QStringLiteral("Anulação:"), kFonteAnulacao);
        p.add(anulacao);
        Alocacoes(p, d.negativos, false);

        // The closing: kept together so the signatures are never alone on a page.
        p.beginGroup({.keepTogether = true});
        // The 44 mm band holds Article 3, the place and date, the signature rule, the mayor's name
        // and office, and the closing caption.
        Band fecho(44);
        fecho
            .memo(QRectF(0, 3, w, 5),
                  QStringLiteral("Artigo 3o.- Est") + (decreto ? QStringLiteral("e decreto") : QStringLiteral("a portaria"))
                      + QStringLiteral(" entra em vigor na data de sua publicação.") + CR + CR,
                  kFonteArtigo)
            .text(QRectF(0, 12, w, 5), m.cidade + QStringLiteral(", ") + DataPorExtenso(data, QStringLiteral("de")),
                  kFonteLocal, Align::Center)
            .line(QPointF(w / 2 - 45, 27), QPointF(w / 2 + 45, 27))
            .text(QRectF(0, 28, w, 4.5), m.prefeito, kFonteAssinatura, Align::Center)
            .text(QRectF(0, 32.5, w, 4.5), m.cargo, kFonteAssinatura, Align::Center)
            .text(QRectF(0, 39, w, 4), QStringLiteral("DADOS DE ENCERRAMENTO"), kFonteEncerramento);
        p.add(fecho);
        p.endGroup();
        p.endGroup();
    }
    return p.paginate(QStringLiteral("Emissão dos Decretos"));
}

// An empty period shows the kSemDecreto warning instead of an empty preview.
void TFAnexoDecretos::Imprime(QWidget *owner) const
{
    const std::optional<report::PagedReport> doc = Paginas(foundation::dm->Conexao.attachment());
    if (!doc) {
        ui::messageBox(QStringLiteral("Atenção"), kSemDecreto, ui::Icon::Warning, ui::Buttons::Ok, owner);
        return;
    }
    report::preview(*doc, owner);
}

} // namespace annexes
