#include "sagres/ListasJanela.h"

#include "platform/data/DataSet.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeView>

namespace sagres {

namespace {

// The status list's columns: file, lines, date, size, path.
constexpr int kColunaArquivo = 0;
constexpr int kColunaCaminho = 4;

// The error grid's columns: status and sequence, then the texts (subject,
// key, error) and the solution, which takes what is left.
constexpr int kPrimeiraColunaTexto = 2;
constexpr int kColunaSolucao = 5;

// Where a file's name or path may break: after a separator, and where a
// word of the name starts ("201001032016|Relacionamento|CCorrente|Fonte|...").
QString ComQuebras(const QString &texto)
{
    QString saida;
    saida.reserve(texto.size() + texto.size() / 4);
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (i > 0 && c.isUpper() && (texto.at(i - 1).isLower() || texto.at(i - 1).isDigit()))
            saida += QChar(0x200B);
        saida += c;
        if (c == u'/' || c == u'\\')
            saida += QChar(0x200B);
    }
    return saida;
}

// The rows of the status list take the height of the file's name and path
// wrapped at their columns' widths; the tree itself measures rows as if on
// one line.
class QuebraNaColuna : public QStyledItemDelegate
{
public:
    explicit QuebraNaColuna(QTreeView &lista) : QStyledItemDelegate(&lista), m_lista(lista) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // As wide as the text on one line, as high as it is wrapped.
        m_umaLinha = true;
        const QSize inteiro = QStyledItemDelegate::sizeHint(option, index);
        m_umaLinha = false;
        if (!Quebra(index))
            return inteiro;
        QStyleOptionViewItem opcao = option;
        opcao.rect = QRect(0, 0, m_lista.header()->sectionSize(index.column()), 1);
        const QSize quebrado = QStyledItemDelegate::sizeHint(opcao, index);
        return QSize(inteiro.width(), quebrado.height());
    }

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, index);
        if (!Quebra(index) || m_umaLinha)
            return;
        opcao->features |= QStyleOptionViewItem::WrapText;
        opcao->text = ComQuebras(opcao->text);
    }

private:
    static bool Quebra(const QModelIndex &index)
    {
        return index.column() == kColunaArquivo || index.column() == kColunaCaminho;
    }

    QTreeView &m_lista;
    mutable bool m_umaLinha = false;   // measuring the text's width on one line
};

int AlturaUmaLinha(QAbstractItemView &vista)
{
    return std::max(vista.fontMetrics().height(), vista.iconSize().height()) + 6;
}

} // namespace

void AjustaColunasStatus(QTreeView &lista)
{
    if (!dynamic_cast<QuebraNaColuna *>(lista.itemDelegate()))
        lista.setItemDelegate(new QuebraNaColuna(lista));
    QHeaderView &titulos = *lista.header();
    titulos.setStretchLastSection(false);
    titulos.setMinimumSectionSize(12);
    const int colunas = titulos.count();
    int outras = 0;
    for (int c = 0; c < colunas; ++c) {
        if (c == kColunaArquivo || c == kColunaCaminho)
            continue;
        titulos.setSectionResizeMode(c, QHeaderView::ResizeToContents);
        outras += titulos.sectionSize(c);
    }
    titulos.setSectionResizeMode(kColunaArquivo, QHeaderView::Interactive);
    const int livre = lista.viewport()->width() - outras;
    const int desejada = std::max(static_cast<QAbstractItemView &>(lista).sizeHintForColumn(kColunaArquivo), titulos.sectionSizeHint(kColunaArquivo));
    titulos.resizeSection(kColunaArquivo, std::max(titulos.sectionSizeHint(kColunaArquivo),
                                                   std::min(desejada, livre / 2)));
    titulos.setSectionResizeMode(kColunaCaminho, QHeaderView::Stretch);
    // The rows take the height of their wrapped texts again.
    lista.doItemsLayout();
}

void AjustaColunasLog(QTableView &grade)
{
    QAbstractItemView &vista = grade;
    QHeaderView &titulos = *grade.horizontalHeader();
    titulos.setStretchLastSection(false);
    const auto largura = [&](int c) { return std::max(vista.sizeHintForColumn(c), titulos.sectionSizeHint(c)); };
    int fixas = 0;
    int textos = 0;
    for (int c = 0; c < titulos.count(); ++c) {
        titulos.setSectionResizeMode(c, QHeaderView::Interactive);
        if (c < kPrimeiraColunaTexto)
            titulos.resizeSection(c, largura(c)), fixas += titulos.sectionSize(c);
        else
            textos += largura(c);
    }
    // Texts that fit keep their width; otherwise each column gets a share of
    // the room as big as its share of the texts.
    const int livre = std::max(0, grade.viewport()->width() - fixas);
    for (int c = kPrimeiraColunaTexto; c < kColunaSolucao && c < titulos.count(); ++c)
        titulos.resizeSection(c, textos <= livre ? largura(c)
                                                 : std::max(titulos.sectionSizeHint(c),
                                                            int(qint64(livre) * largura(c) / textos)));
    if (kColunaSolucao < titulos.count())
        titulos.setSectionResizeMode(kColunaSolucao, QHeaderView::Stretch);
}

int AlturaParaLinhas(QAbstractItemView &vista, int linhas)
{
    int altura = 2 * vista.frameWidth();
    if (auto *arvore = qobject_cast<QTreeView *>(&vista); arvore && !arvore->isHeaderHidden())
        altura += arvore->header()->sizeHint().height();
    else if (auto *tabela = qobject_cast<QTableView *>(&vista); tabela && tabela->horizontalHeader()->isVisible())
        altura += tabela->horizontalHeader()->sizeHint().height();
    const int existentes = vista.model() ? vista.model()->rowCount() : 0;
    for (int linha = 0; linha < linhas; ++linha) {
        const int h = linha < existentes ? vista.visualRect(vista.model()->index(linha, 0)).height() : 0;
        altura += h > 0 ? h : AlturaUmaLinha(vista);
    }
    if (vista.horizontalScrollBar()->isVisible())
        altura += vista.horizontalScrollBar()->height();
    return altura;
}

QString TextoEntrada(const data::DataSet &log, int linha)
{
    if (!log.active() || linha < 0 || linha >= log.rowCount())
        return QString();
    const auto campo = [&](const char *nome) {
        const int i = log.fieldIndex(QLatin1String(nome));
        return i < 0 ? QString() : log.value(linha, i).toString().trimmed().toHtmlEscaped();
    };
    const auto texto = [](const QString &titulo, const QString &valor) {
        return QStringLiteral("<b>%1:</b> %2").arg(titulo, valor);
    };
    return texto(QStringLiteral("TIPO"), campo("TIPO")) + QStringLiteral(" &nbsp; ")
           + texto(QStringLiteral("CHAVE"), campo("ID")) + QStringLiteral("<br>")
           + texto(QStringLiteral("ERRO"), campo("ERRO")) + QStringLiteral("<br>")
           + texto(QStringLiteral("SOLUÇÃO"), campo("SOLUCAO"));
}

} // namespace sagres
