/*
 * Turns the run's validation log into a paginated A4 report. Linhas copies the log's TIPO, ID,
 * ERRO and SOLUCAO columns into plain rows. RelatorioErros then gives a Paginator a page header
 * from the client data and a ruled footer. For each run of equal TIPO, and inside it each run of
 * equal ID, it adds a shaded bar followed by one detail band per row. VisualizaErros reads the
 * client data through LeCabecalhoErros first, then previews the result.
 */
#include "sagres/RelatorioErros.h"

#include "foundation/ClientDataSet.h"
#include "platform/data/DataSet.h"
#include "platform/report/Groups.h"
#include "platform/report/Output.h"
#include "platform/report/Paginator.h"

#include <vector>

namespace sagres {
namespace {

using report::Align;
using report::Band;
using report::FontSpec;

const QString kTitulo = QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES");

// A4 portrait, 6.35 mm margins: 197.3 mm of width between them.
constexpr double kLargura = 210 - 2 * 6.35;
// Labels sit in the 16 mm before this column, and the memos take the 180.3 mm from it to the right
// margin (197.3 − 17).
constexpr double kColunaTexto = 17;   // where the error and the correction start

const FontSpec kEntidade{QStringLiteral("Arial"), 12, true};
const FontSpec kTexto{QStringLiteral("Arial"), 9};
const FontSpec kTituloFonte{QStringLiteral("Arial"), 11, true};
const FontSpec kPagina{QStringLiteral("Arial"), 8};
const FontSpec kRotulo{QStringLiteral("Arial"), 8, true};
const FontSpec kDetalhe{QStringLiteral("Arial"), 8};
const QColor kSombra(217, 217, 217);

struct LinhaErro
{
    QString tipo, id, erro, solucao;
};

// The fixed-width fields may come blank-padded; blanks at the end print as nothing.
QString SemBrancosFinais(const QString &texto)
{
    // Counting down from the end stops at the first non-blank, so "AB  " becomes "AB" and an
    // all-blank text becomes empty; leading blanks stay.
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1) == u' ')
        --n;
    return texto.left(n);
}

// The rows as they were logged: the grid may show them in another order.
std::vector<LinhaErro> Linhas(const data::DataSet &log)
{
    std::vector<LinhaErro> linhas;
    if (!log.active())
        return linhas;
    // Indices are found once by name, so the log's column order does not matter; an index outside
    // a row gives an empty text through the lambda below.
    const int tipo = log.fieldIndex(QStringLiteral("TIPO")), id = log.fieldIndex(QStringLiteral("ID"));
    const int erro = log.fieldIndex(QStringLiteral("ERRO")), solucao = log.fieldIndex(QStringLiteral("SOLUCAO"));
    for (const fb::Row &row : log.rows()) {
        auto texto = [&row](int i) { return i >= 0 && i < int(row.size()) ? SemBrancosFinais(row[size_t(i)].toString()) : QString(); };
        linhas.push_back({texto(tipo), texto(id), texto(erro), texto(solucao)});
    }
    return linhas;
}

Band Cabecalho(const CabecalhoErros &c)
{
    // A 28 mm band: four lines of client data in the left 145 mm, the page number in a 50 mm box
    // ending at the right margin (147.3 to 197.3), and the title across the full width from 21.5
    // mm.
    Band band(28);
    band.text(QRectF(0, 0, 145, 6), c.entidade, kEntidade)
        .pageNumber(QRectF(kLargura - 50, 0, 50, 4), kPagina)
        .text(QRectF(0, 6.5, 145, 4.5), c.endereco, kTexto)
        .text(QRectF(0, 11, 145, 4.5), c.cgc, kTexto)
        .text(QRectF(0, 15.5, 145, 4.5), c.exercicio, kTexto)
        .text(QRectF(0, 21.5, kLargura, 5.5), kTitulo, kTituloFonte);
    return band;
}

// The shaded bar that opens each subject and key, between two rules.
Band BarraGrupo(const LinhaErro &l)
{
    // The ID box is 197.3 − 119 = 78.3 mm wide, ending 1 mm inside the margin.
    Band band(8);
    band.line(QPointF(0, 0.6), QPointF(kLargura, 0.6))
        .rect(QRectF(0, 1, kLargura, 5.5), kSombra)
        .text(QRectF(1, 1.8, 9, 4), QStringLiteral("Tipo:"), kRotulo)
        .text(QRectF(10, 1.8, 100, 4), l.tipo, kDetalhe)
        .text(QRectF(112, 1.8, 6, 4), QStringLiteral("ID:"), kRotulo)
        .text(QRectF(118, 1.8, kLargura - 119, 4), l.id, kDetalhe)
        .line(QPointF(0, 6.9), QPointF(kLargura, 6.9));
    return band;
}

// The error above its correction, each growing with its text.
Band Detalhe(const LinhaErro &l)
{
    const double largura = kLargura - kColunaTexto;
    Band band(11);
    band.text(QRectF(0, 1, kColunaTexto - 1, 4), QStringLiteral("Erro:"), kRotulo)
        .memo(QRectF(kColunaTexto, 1, largura, 4), l.erro, kDetalhe)
        .text(QRectF(0, 6, kColunaTexto - 1, 4), QString::fromUtf8("Solução:"), kRotulo)
        .memo(QRectF(kColunaTexto, 6, largura, 4), l.solucao, kDetalhe);
    return band;
}

Band Rodape()
{
    Band band(4);
    band.line(QPointF(0, 1), QPointF(kLargura, 1));
    return band;
}

} // namespace

CabecalhoErros LeCabecalhoErros(foundation::TClientDataSet &qrCliente, const QString &AnoExercicio)
{
    // The data set is opened here and closed before returning; the fields are taken from the row
    // it is on after opening.
    qrCliente.open();
    CabecalhoErros c;
    c.exercicio = QString::fromUtf8("Exercício: ") + AnoExercicio;
    c.entidade = qrCliente.fieldByName(QStringLiteral("CLNT1")).asString();
    c.endereco = qrCliente.fieldByName(QStringLiteral("ENDERE")).asString();
    c.cgc = qrCliente.fieldByName(QStringLiteral("CGC")).asString();
    qrCliente.close();
    return c;
}

report::Document RelatorioErros(const data::DataSet &cdsXML_Erros, const CabecalhoErros &cabecalho)
{
    const std::vector<LinhaErro> linhas = Linhas(cdsXML_Erros);
    report::Paginator p;   // A4 portrait, 6.35 mm margins
    p.setPageHeader(Cabecalho(cabecalho));
    p.setPageFooter(Rodape());
    // Ranges are half-open: {0, n} covers rows 0 to n − 1, as the loop r < id.last below shows.
    const report::Range todas{0, int(linhas.size())};
    // The rows are not sorted, so groups follow the logged order: consecutive rows with TIPO A, A,
    // B and ID 1, 2, 1 give group A with bars for ID 1 and ID 2, then group B with one bar.
    for (const report::Range tipo : report::groupRuns(todas, [&](int r) { return linhas[size_t(r)].tipo; })) {
        p.beginGroup({.keepTogether = true});
        for (const report::Range id : report::groupRuns(tipo, [&](int r) { return linhas[size_t(r)].id; })) {
            p.beginGroup({.keepTogether = true});
            // The bar takes the TIPO and ID of the run's first row, which every row of the run
            // shares.
            p.add(BarraGrupo(linhas[size_t(id.first)]));
            for (int r = id.first; r < id.last; ++r)
                p.add(Detalhe(linhas[size_t(r)]));
            p.endGroup();
        }
        p.endGroup();
    }
    return p.finish(kTitulo);
}

void VisualizaErros(const data::DataSet &cdsXML_Erros, foundation::TClientDataSet &qrCliente,
                    const QString &AnoExercicio, QWidget *owner)
{
    report::preview(RelatorioErros(cdsXML_Erros, LeCabecalhoErros(qrCliente, AnoExercicio)), owner);
}

} // namespace sagres
