#include "sagres/StatusJanela.h"

#include "sagres/ListasJanela.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QTreeWidget>

namespace sagres {

namespace {

// Where a row keeps its state code.
constexpr int kPapelEstado = Qt::UserRole;

QIcon Disco(const QColor &cor)
{
    QPixmap figura(16, 16);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(cor.darker(160), 1));
    p.setBrush(cor);
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(figura);
}

} // namespace

QIcon IconeEstado(StatusArquivo estado)
{
    switch (estado) {
    case StatusArquivo::DadosIncorretos: return Disco(QColor(220, 40, 40));
    case StatusArquivo::GeradoComSucesso: return Disco(QColor(40, 170, 60));
    case StatusArquivo::SendoPreenchido: return Disco(QColor(240, 200, 40));
    case StatusArquivo::NenhumaInformacao: return Disco(QColor(160, 160, 160));
    }
    return QIcon();
}

QIcon IconeNaoGerado()
{
    return Disco(QColor(255, 255, 255));
}

std::optional<StatusArquivo> EstadoDaLinha(const QTreeWidgetItem &linha)
{
    const QVariant codigo = linha.data(0, kPapelEstado);
    if (!codigo.isValid())
        return std::nullopt;
    return StatusArquivo(char(codigo.toInt()));
}

StatusJanela::StatusJanela(QTreeWidget &lstStatus, QLabel &lblStatus, QProgressBar &GParte, QProgressBar &GTodos)
    : m_lista(lstStatus), m_legenda(lblStatus), m_parte(GParte), m_todos(GTodos)
{
}

void StatusJanela::limpa()
{
    m_lista.clear();
    m_atual = nullptr;
    m_parte.setValue(0);
    m_todos.setValue(0);
    legenda(QString());
}

void StatusJanela::iniciaArquivos(int total)
{
    m_todos.setRange(0, qMax(total, 1));
    m_todos.setValue(0);
}

void StatusJanela::completa()
{
    m_parte.setValue(m_parte.maximum());
    m_todos.setValue(m_todos.maximum());
    legenda(QString());
    // The first file with incorrect data is the current row, a key press
    // away; the list shows the run from its first file.
    for (int i = 0; i < m_lista.topLevelItemCount(); ++i) {
        QTreeWidgetItem *linha = m_lista.topLevelItem(i);
        if (EstadoDaLinha(*linha) == StatusArquivo::DadosIncorretos) {
            m_lista.setCurrentItem(linha);
            break;
        }
    }
    m_lista.scrollToTop();
}

void StatusJanela::nenhumGerado()
{
    for (int i = 0; i < m_lista.topLevelItemCount(); ++i) {
        QTreeWidgetItem &linha = *m_lista.topLevelItem(i);
        if (EstadoDaLinha(linha) != StatusArquivo::SendoPreenchido)
            marcaNaoGerado(linha);
    }
}

void StatusJanela::naoGerado(const QString &arq)
{
    for (int i = 0; i < m_lista.topLevelItemCount(); ++i) {
        if (m_lista.topLevelItem(i)->text(0) == arq)
            marcaNaoGerado(*m_lista.topLevelItem(i));
    }
}

void StatusJanela::marcaNaoGerado(QTreeWidgetItem &linha)
{
    for (int coluna = 1; coluna <= kColunaArquivoGeradoEm; ++coluna)
        linha.setText(coluna, QString());
    linha.setIcon(0, IconeNaoGerado());
    linha.setData(0, kPapelEstado, QVariant());
}

void StatusJanela::novoArquivo(const QString &arq)
{
    m_atual = new QTreeWidgetItem(&m_lista, QStringList{arq});
    m_atual->setIcon(0, IconeEstado(StatusArquivo::SendoPreenchido));
    m_atual->setData(0, kPapelEstado, int(StatusArquivo::SendoPreenchido));
    m_lista.scrollToItem(m_atual);
    QCoreApplication::processEvents();
    m_lista.setFocus();
}

void StatusJanela::estadoArquivo(StatusArquivo estado, const std::optional<ColunasStatus> &colunas)
{
    if (!m_atual)
        return;
    if (colunas) {
        m_atual->setText(1, colunas->Linhas);
        m_atual->setText(2, colunas->Data);
        m_atual->setText(3, colunas->Tamanho);
        m_atual->setText(kColunaArquivoGeradoEm, colunas->ArquivoGeradoEm);
    }
    m_atual->setIcon(0, IconeEstado(estado));
    m_atual->setData(0, kPapelEstado, int(estado));
    if (colunas)
        AjustaColunasStatus(m_lista);
}

// The caption of the file being written comes with the file's own name: the
// captions' numbers are not the files' order, and the name is what the user
// finds in the folder.
void StatusJanela::legenda(const QString &texto)
{
    m_legenda.setText(texto.isEmpty() || !m_atual ? texto
                                                  : texto.trimmed() + QStringLiteral("  -  ") + m_atual->text(0));
    m_legenda.repaint();
}

void StatusJanela::iniciaLinhas(int total)
{
    m_parte.setRange(0, qMax(total, 1));
    m_parte.setValue(0);
}

// The bar redraws itself only when what it shows changes, so a step per row
// costs nothing on a file of many rows.
void StatusJanela::avancaLinha()
{
    m_parte.setValue(m_parte.value() + 1);
}

void StatusJanela::avancaArquivo()
{
    m_todos.setValue(m_todos.value() + 1);
}

void StatusJanela::processaMensagens()
{
    QCoreApplication::processEvents();
}

} // namespace sagres
