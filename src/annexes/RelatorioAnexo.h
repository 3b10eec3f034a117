#pragma once

// What the annex reports share. Every annex takes the chooser's choices and
// shows its report from the host database. The listing annexes share a frame:
// it runs their statement and lays the rows out on A4 landscape pages under
// the common header (the client's name, the fiscal year's title, the annex's
// title, its reference, the entity and the page count) and their column
// captions. Without rows such a report is one page saying so.

#include "annexes/EscolhaAnexo.h"

#include "foundation/Consulta.h"

#include "platform/fb/Columns.h"
#include "platform/fb/Decimal.h"
#include "platform/fb/Params.h"
#include "platform/fb/Result.h"
#include "platform/fb/Table.h"
#include "platform/report/Band.h"
#include "platform/report/Document.h"
#include "platform/report/Groups.h"
#include "platform/report/PagedReport.h"

#include <QStringList>

#include <vector>

class QWidget;

namespace fb { class Attachment; class Snapshot; }
namespace report { class Paginator; }

namespace annexes {

// The client row: the municipality's name and the fiscal year.
struct ClienteAnexo
{
    QString CLNT1;
    QString MEXER;
};
ClienteAnexo LeCliente(fb::Snapshot &banco);

// The texts at the top of every page.
struct CabecalhoAnexo
{
    QString entidade;        // the municipality
    QString exercicio;       // the fiscal year
    QString titulo;          // the annex's own title
    QString referencia;      // right-aligned: the year, or annex I's month
    QString linhaEntidade;   // "ENTIDADE: ..."
};

// A4 landscape, 6.35 mm margins on every side.
report::PageSetup PaginaAnexo();
inline constexpr double kLarguraAnexo = 297 - 2 * 6.35;   // mm between the margins

inline const QString kFonteAnexo = QStringLiteral("Times New Roman");
inline const report::FontSpec kFonteTitulo{kFonteAnexo, 8, true};        // column captions
inline const report::FontSpec kFonteDetalhe{kFonteAnexo, 7};             // detail lines
inline const report::FontSpec kFonteDetalhe8{kFonteAnexo, 8};            // detail lines in 8 pt
inline const report::FontSpec kFonteValor8{kFonteAnexo, 8, true};        // sums in 8 pt
inline const report::FontSpec kFonteTotal{kFonteAnexo, 7, true};         // sums and their captions
inline const report::FontSpec kFonteGrupo{kFonteAnexo, 8, true};         // group headings

inline constexpr double kAlturaCabecalho = 32;  // mm: the page header, captions included
inline constexpr double kAlturaDetalhe = 3.4;
inline constexpr double kAlturaGrupo = 4.4;
inline constexpr double kAlturaTotalGeral = kAlturaGrupo + 1;   // TotalGeral

// A column: its width (mm) and its caption in one or two lines.
struct Coluna
{
    double largura;
    QString titulo1;
    QString titulo2 = QString();
};

// The columns side by side from the left margin.
class Grade
{
public:
    explicit Grade(std::vector<Coluna> colunas);

    int Quantas() const { return int(m_colunas.size()); }
    const Coluna &operator[](int coluna) const { return m_colunas[size_t(coluna)]; }
    // The column's text box on a line at y, a little inside its edges.
    QRectF Celula(int coluna, double y, double altura) const;
    // The box over the columns `de` to `ate`, for a text wider than one of them.
    QRectF Celulas(int de, int ate, double y, double altura) const;
    // Amounts in the columns from `primeira` on, right-aligned; a zero prints
    // as nothing when asked.
    void Valores(report::Band &linha, int primeira, const std::vector<fb::Decimal> &valores,
                 const report::FontSpec &fonte, double y, double altura, bool brancoSeZero) const;

private:
    std::vector<Coluna> m_colunas;
    std::vector<double> m_x;
};

// The summary line: its caption (8 pt bold unless told) over the columns `de`
// to `ate`, the sums (7 pt bold unless told) in the columns from `primeiroValor` on.
report::Band TotalGeral(const Grade &grade, int de, int ate, const QString &legenda, int primeiroValor,
                        const std::vector<fb::Decimal> &somas, const report::FontSpec &fonteLegenda = kFonteGrupo,
                        const report::FontSpec &fonteSomas = kFonteTotal);

// A group's first line: its code and its name (8 pt bold) in their boxes and
// the sums of the amount columns from `primeiroValor` on, worked out over the
// whole group before its rows are printed.
report::Band CabecalhoGrupo(const Grade &grade, const QRectF &caixaCodigo, const QString &codigo,
                            report::Align alinhamentoCodigo, const QRectF &caixaNome, const QString &nome,
                            int primeiroValor, const std::vector<fb::Decimal> &somas,
                            const report::FontSpec &fonteSomas, bool brancoSeZero);

// The common texts at the top of a page `largura` mm wide, from the band's
// top; without an annex title the entity and reference line moves up. Gives
// where the texts end (mm).
double TextosCabecalho(report::Band &band, const CabecalhoAnexo &cabecalho, double largura);
// The page header: the common texts and the column captions.
report::Band CabecalhoPagina(const CabecalhoAnexo &cabecalho, const Grade &grade);
// What a report without rows shows: one blank page with a message.
report::Document PaginaSemDados(const QString &titulo);
inline const QString kSemDados = QStringLiteral("Não há dados para imprimir.");
inline const QString kNaoInformado = QStringLiteral("NÃO INFORMADO");

// An amount in "#,0.00;-#,0.00" with the workstation's separators.
QString TextoValor(const fb::Decimal &valor, bool brancoSeZero = false);

// The statement's rows, read by column name; the names are indexed once.
// They are held column by column: a report keeps them while it is shown.
class Dados
{
public:
    explicit Dados(const fb::Result &resultado) : Dados(fb::Table(resultado)) {}
    explicit Dados(fb::Table linhas) : m_linhas(std::move(linhas)), m_colunas(m_linhas.columns()) {}

    int Linhas() const { return int(m_linhas.rowCount()); }
    report::Range Todas() const { return {0, Linhas()}; }
    // Without the blanks a CHAR column pads it with.
    QString Texto(int linha, const QString &campo) const;
    fb::Decimal Valor(int linha, const QString &campo) const;   // null: 0
    // A name a join brings: "NÃO INFORMADO" when the row it names is missing.
    QString Nome(int linha, const QString &campo) const;
    QString Data(int linha, const QString &campo) const;        // dd/mm/yyyy
    qint64 Inteiro(int linha, const QString &campo) const;
    // The column's text by row, the key of a group (report::groupRuns).
    auto Chave(const char *campo) const
    {
        return [this, campo](int linha) { return Texto(linha, QLatin1String(campo)); };
    }
    // The exact sums of the amount columns over the rows.
    std::vector<fb::Decimal> Somas(report::Range linhas, const QStringList &campos) const;
    std::vector<fb::Decimal> ValoresDaLinha(int linha, const QStringList &campos) const;

private:
    fb::Value Campo(int linha, const QString &campo) const;

    fb::Table m_linhas;
    fb::ColumnIndex m_colunas;
};

// An annex as the chooser runs it.
class Anexo
{
public:
    Anexo() = default;
    virtual ~Anexo() = default;
    Anexo(const Anexo &) = delete;
    Anexo &operator=(const Anexo &) = delete;

    // The report from the host database, in the preview; returns when the
    // preview is closed. Database errors are thrown to the caller.
    virtual void Imprime(QWidget *owner = nullptr) const = 0;
};

// One listing annex. An annex gives its title, columns, statement and the
// bands of its rows; the frame does the rest.
class TFAnexo : public Anexo
{
public:
    explicit TFAnexo(EscolhaAnexo escolha) : m_escolha(std::move(escolha)) {}

    // The report, built from the database as it is when the build starts:
    // every statement runs in one read-only snapshot. Its pages are decided
    // once the rows are read; each is laid out when it is shown or written.
    report::PagedReport Paginas(fb::Attachment &banco) const;
    // The report from the picture `leitura` holds.
    report::PagedReport Paginas(fb::Snapshot &leitura) const;
    // The same with every page laid out.
    report::Document Relatorio(fb::Attachment &banco) const { return Paginas(banco).document(); }
    report::Document Relatorio(fb::Snapshot &leitura) const { return Paginas(leitura).document(); }
    void Imprime(QWidget *owner = nullptr) const override;
    // The statements the report reads, as the database alone runs them.
    virtual std::vector<foundation::Consulta> Consultas() const;

protected:
    virtual QString Titulo() const = 0;
    // "EXERCÍCIO : " and the fiscal year.
    virtual QString Referencia(const ClienteAnexo &cliente) const;
    virtual Grade Colunas() const = 0;
    virtual QString Comando() const = 0;
    // What the rows need besides the statement's columns; nothing unless told.
    virtual void Completa(fb::Snapshot &banco, fb::Table &linhas) const;
    // The rows' bands; `grade` and `dados` live as long as the report, so a
    // band may be made from them when its page is drawn.
    virtual void Corpo(report::Paginator &paginas, const Grade &grade, const Dados &dados) const = 0;

    const EscolhaAnexo &Escolha() const { return m_escolha; }
    // " AND (<coluna> = :EMPRESA) " when one entity was chosen; nothing for
    // the consolidated view.
    QString CondicaoEntidade(const QString &coluna) const;
    // The values of the statements: FIMMES (the last day of the month),
    // EXERCICIO (the fiscal year's first day), DTINI and DTFIM (the period),
    // EMPRESA (the entity code).
    fb::Params Parametros() const;

private:
    EscolhaAnexo m_escolha;
};

} // namespace annexes
