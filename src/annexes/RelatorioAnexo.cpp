/*
 * Implements the shared frame of the listing annexes. TFAnexo::Paginas reads the client row, runs
 * the annex's statement with the chooser's parameters and lets the annex complete the rows. It
 * then either returns the one no-data page or hands the rows and the column grid to the annex's
 * Corpo under the common page header. Grade turns the column widths into left offsets once, and
 * every cell, group heading and total line is placed from those offsets. Dados looks each field up
 * by column name through one private reader, so the text, amount, date and sum readers all share
 * that lookup.
 */
#include "annexes/RelatorioAnexo.h"

#include "foundation/Tdm.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Snapshot.h"
#include "platform/report/AmountFormat.h"
#include "platform/report/Output.h"
#include "platform/report/Paginator.h"

#include <stdexcept>

namespace annexes {
namespace {

using report::Align;
using report::FontSpec;

const FontSpec kFonteEntidade{kFonteAnexo, 14, true};
const FontSpec kFonteExercicio{kFonteAnexo, 12, true};
const FontSpec kFonteNomeAnexo{kFonteAnexo, 11, true};
const FontSpec kFonteReferencia{kFonteAnexo, 10, true};
const FontSpec kFontePagina{kFonteAnexo, 8};
const FontSpec kFonteSemDados{kFonteAnexo, 12, true};

constexpr double kMargemCelula = 0.8;   // mm between a column's edge and its text
constexpr double kTopoTitulos = 23.5;   // where the column captions start

} // namespace

// Only the first row of CADCLI is used. An empty table gives two empty strings, so the header
// prints blank texts instead of failing.
ClienteAnexo LeCliente(fb::Snapshot &banco)
{
    const fb::Result r = banco.query(QStringLiteral("SELECT CLNT1, MEXER FROM CADCLI"));
    if (r.rows.empty())
        return {};
    return {r.value(0, QStringLiteral("CLNT1")).toString(), r.value(0, QStringLiteral("MEXER")).toString()};
}

report::PageSetup PaginaAnexo()
{
    report::PageSetup setup;
    setup.size = QPageSize(QPageSize::A4);
    setup.orientation = QPageLayout::Landscape;
    return setup;
}

// m_x[i] is the sum of the widths before column i. The widths 204.3, 40 and 40 give the offsets 0,
// 204.3 and 244.3. Both vectors are filled once, so Celula is only a lookup.
Grade::Grade(std::vector<Coluna> colunas) : m_colunas(std::move(colunas))
{
    double x = 0;
    for (const Coluna &c : m_colunas) {
        m_x.push_back(x);
        x += c.largura;
    }
}

// Shrinks the column by kMargemCelula on each side. Column 1 of the example above gives a box from
// x 205.1 to 243.5, which is 38.4 mm wide. There is no bounds check, so `coluna` must be in 0 to
// Quantas() - 1.
QRectF Grade::Celula(int coluna, double y, double altura) const
{
    return QRectF(m_x[size_t(coluna)] + kMargemCelula, y, m_colunas[size_t(coluna)].largura - 2 * kMargemCelula,
                  altura);
}

// Joins the two end cells, so the box runs from the left text edge of `de` to the right text edge
// of `ate`. With de equal to ate it is that single cell.
QRectF Grade::Celulas(int de, int ate, double y, double altura) const
{
    return Celula(de, y, altura).united(Celula(ate, y, altura));
}

// Value i goes into column primeira + i, so enough columns must follow `primeira`. Three sums from
// column 2 need columns 2, 3 and 4.
void Grade::Valores(report::Band &linha, int primeira, const std::vector<fb::Decimal> &valores,
                    const FontSpec &fonte, double y, double altura, bool brancoSeZero) const
{
    for (size_t i = 0; i < valores.size(); ++i)
        linha.text(Celula(primeira + int(i), y, altura), TextoValor(valores[i], brancoSeZero), fonte, Align::Right);
}

report::Band TotalGeral(const Grade &grade, int de, int ate, const QString &legenda, int primeiroValor,
                        const std::vector<fb::Decimal> &somas, const FontSpec &fonteLegenda,
                        const FontSpec &fonteSomas)
{
    report::Band band(kAlturaTotalGeral);
    band.line(QPointF(0, 0.3), QPointF(kLarguraAnexo, 0.3))
        .text(grade.Celulas(de, ate, 1, 3.8), legenda, fonteLegenda);
    grade.Valores(band, primeiroValor, somas, fonteSomas, 1, 3.4, false);
    return band;
}

// The sums take the name box's top as their y, so they stay level with the name wherever the
// caller puts it.
report::Band CabecalhoGrupo(const Grade &grade, const QRectF &caixaCodigo, const QString &codigo,
                            Align alinhamentoCodigo, const QRectF &caixaNome, const QString &nome, int primeiroValor,
                            const std::vector<fb::Decimal> &somas, const FontSpec &fonteSomas, bool brancoSeZero)
{
    report::Band band(kAlturaGrupo);
    band.text(caixaCodigo, codigo, kFonteGrupo, alinhamentoCodigo).text(caixaNome, nome, kFonteGrupo);
    grade.Valores(band, primeiroValor, somas, fonteSomas, caixaNome.top(), 3.4, brancoSeZero);
    return band;
}

// The entity takes 0 to 6.5 mm, with the page number in a 50 mm box at the top right corner, and
// the fiscal year line takes 6.5 to 12 mm. A title adds 5.5 mm, so the entity and reference line
// sits at 12.5 or 18 mm and the function returns 17 or 22.5.
double TextosCabecalho(report::Band &band, const CabecalhoAnexo &c, double w)
{
    band.text(QRectF(0, 0, w, 6.5), c.entidade, kFonteEntidade, Align::Center)
        .pageNumber(QRectF(w - 50, 0, 50, 4), kFontePagina)
        .text(QRectF(0, 6.5, w, 5.5), QStringLiteral("PRESTAÇÃO DE CONTAS DO EXERCÍCIO DE ") + c.exercicio,
              kFonteExercicio, Align::Center);
    double y = 12.5;
    if (!c.titulo.isEmpty()) {
        band.text(QRectF(0, y, w, 5), c.titulo, kFonteNomeAnexo, Align::Center);
        y += 5.5;
    }
    band.text(QRectF(0, y, w / 2, 4.5), c.linhaEntidade, kFonteReferencia)
        .text(QRectF(w / 2, y, w / 2, 4.5), c.referencia, kFonteReferencia, Align::Right);
    return y + 4.5;
}

report::Band CabecalhoPagina(const CabecalhoAnexo &c, const Grade &grade)
{
    const double w = kLarguraAnexo;
    report::Band band(kAlturaCabecalho);
    // The returned end is ignored here. Captions always start at kTopoTitulos (23.5 mm), which is
    // below the 22.5 mm the texts reach even with a title, so both header shapes share one caption
    // row.
    TextosCabecalho(band, c, w);
    band.line(QPointF(0, kTopoTitulos - 0.5), QPointF(w, kTopoTitulos - 0.5));
    for (int i = 0; i < grade.Quantas(); ++i) {
        const Coluna &col = grade[i];
        // A one-line caption is moved down 1.7 mm so it sits between the two rows a two-line
        // caption uses, at 23.5 and 26.9 mm.
        if (col.titulo2.isEmpty()) {
            band.text(grade.Celula(i, kTopoTitulos + 1.7, 3.6), col.titulo1, kFonteTitulo, Align::Center);
        } else {
            band.text(grade.Celula(i, kTopoTitulos, 3.6), col.titulo1, kFonteTitulo, Align::Center)
                .text(grade.Celula(i, kTopoTitulos + 3.4, 3.6), col.titulo2, kFonteTitulo, Align::Center);
        }
    }
    // The closing rule is 1 mm above the band's bottom, at 31 mm, so the first detail band starts
    // just under it.
    band.line(QPointF(0, kAlturaCabecalho - 1), QPointF(w, kAlturaCabecalho - 1));
    return band;
}

// A plain document rather than a paginated report: one page holding one centred text item and
// nothing else, with no page header.
report::Document PaginaSemDados(const QString &titulo)
{
    report::Document doc;
    doc.setup = PaginaAnexo();
    doc.title = titulo;
    const QSizeF papel = doc.setup.paperMm();
    report::TextItem aviso;
    // The 6 mm box spans the whole paper width and is centred on half the paper height. It is
    // placed from the paper size, not from the width between the margins.
    aviso.rect = QRectF(0, papel.height() / 2 - 3, papel.width(), 6);
    aviso.text = kSemDados;
    aviso.font = kFonteSemDados;
    aviso.align = Align::Center;
    doc.pages.push_back(report::Page{{aviso}});
    return doc;
}

// A value that is zero at two decimal places prints blank when brancoSeZero is set. Every other
// value goes to the shared amount format, including the zeros of totals.
QString TextoValor(const fb::Decimal &valor, bool brancoSeZero)
{
    if (brancoSeZero && valor.rescaled(2).units() == 0)
        return QString();
    return report::formatAmount(valor);
}

// Every typed reader goes through here. require resolves the name in the column index, and the
// value is then read by row and column position.
fb::Value Dados::Campo(int linha, const QString &campo) const
{
    return m_linhas.value(size_t(linha), size_t(m_colunas.require(campo)));
}

// Only trailing spaces are cut. Leading spaces and other whitespace stay, so group keys read from
// CHAR columns compare equal whatever their padding.
QString Dados::Texto(int linha, const QString &campo) const
{
    QString texto = Campo(linha, campo).toString();
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1) == u' ')
        --n;
    texto.truncate(n);
    return texto;
}

fb::Decimal Dados::Valor(int linha, const QString &campo) const
{
    return Campo(linha, campo).toDecimal(2);
}

QString Dados::Nome(int linha, const QString &campo) const
{
    // A null field stands for a join that found no row, so the fixed text replaces it. An empty
    // field that is not null stays empty.
    return Campo(linha, campo).isNull() ? kNaoInformado : Texto(linha, campo);
}

QString Dados::Data(int linha, const QString &campo) const
{
    return Campo(linha, campo).toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

qint64 Dados::Inteiro(int linha, const QString &campo) const
{
    return Campo(linha, campo).toInt64();
}

// Gives one sum per field, in the order of `campos`, so the result lines up with the columns
// Grade::Valores fills.
std::vector<fb::Decimal> Dados::Somas(report::Range linhas, const QStringList &campos) const
{
    std::vector<fb::Decimal> somas;
    for (const QString &campo : campos)
        somas.push_back(report::sumOf(linhas, [&](int r) { return Valor(r, campo); }));
    return somas;
}

std::vector<fb::Decimal> Dados::ValoresDaLinha(int linha, const QStringList &campos) const
{
    // Uses a one-row range, so a detail line goes through the same reading and summing path as the
    // totals.
    return Somas({linha, linha + 1}, campos);
}

report::PagedReport TFAnexo::Paginas(fb::Attachment &banco) const
{
    // The snapshot lives only for this call. Every statement of the build, including the ones
    // Completa runs, reads the same picture of the database.
    fb::Snapshot leitura(banco);
    return Paginas(leitura);
}

report::PagedReport TFAnexo::Paginas(fb::Snapshot &banco) const
{
    const ClienteAnexo cliente = LeCliente(banco);
    // The empty check below runs on the table after Completa has changed it. Dados and Grade go
    // into shared pointers kept by the paginator, because bands that Corpo defers are built from
    // them later, when their page is drawn.
    fb::Table linhas = banco.table(Comando(), Parametros());
    // Nothing listed: nothing to complete, and the large tables are not read.
    if (linhas.rowCount() > 0)
        Completa(banco, linhas);
    const auto dados = std::make_shared<const Dados>(std::move(linhas));
    if (dados->Linhas() == 0)
        return PaginaSemDados(Titulo());
    const CabecalhoAnexo cabecalho{cliente.CLNT1, cliente.MEXER, Titulo(), Referencia(cliente),
                                   m_escolha.LinhaEntidade()};
    const auto grade = std::make_shared<const Grade>(Colunas());
    report::Paginator paginas(PaginaAnexo());
    paginas.setPageHeader(CabecalhoPagina(cabecalho, *grade));
    paginas.keep(dados);
    paginas.keep(grade);
    Corpo(paginas, *grade, *dados);
    return paginas.paginate(Titulo());
}

void TFAnexo::Imprime(QWidget *owner) const
{
    // Builds from the application's connection held by foundation::dm.
    report::preview(Paginas(foundation::dm->Conexao.attachment()), owner);
}

void TFAnexo::Completa(fb::Snapshot &, fb::Table &) const {}

// By default this is the annex's one statement with the same parameters the report binds. An annex
// that reads more statements must override it.
std::vector<foundation::Consulta> TFAnexo::Consultas() const
{
    return {{Comando(), Parametros()}};
}

QString TFAnexo::Referencia(const ClienteAnexo &cliente) const
{
    return QStringLiteral("EXERCÍCIO : ") + cliente.MEXER;
}

// The blanks on both sides let the piece be spliced between other clauses. `coluna` is inserted
// exactly as written.
QString TFAnexo::CondicaoEntidade(const QString &coluna) const
{
    if (m_escolha.Consolidado())
        return QString();
    return QStringLiteral(" AND (") + coluna + QStringLiteral(" = :EMPRESA) ");
}

// Every annex gets the same five values, whichever of them its statement names.
fb::Params TFAnexo::Parametros() const
{
    fb::Params p;
    p.set(QStringLiteral("FIMMES"), m_escolha.FimDoMes());
    p.set(QStringLiteral("EXERCICIO"), m_escolha.InicioExercicio());
    p.set(QStringLiteral("DTINI"), m_escolha.DtIni);
    p.set(QStringLiteral("DTFIM"), m_escolha.DtFim);
    p.set(QStringLiteral("EMPRESA"), m_escolha.CodEmp);
    return p;
}

} // namespace annexes
