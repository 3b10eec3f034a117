#pragma once

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeView>

#include <gtest/gtest.h>

// Each column of the view lies inside its viewport, at least as wide as its
// title, and the stretching column (by index) fills what the others leave.
inline void EsperaColunasEmVista(QHeaderView *cabecalho, QWidget *viewport, int estica)
{
    const int largura = viewport->width();
    for (int c = 0; c < cabecalho->count(); ++c) {
        const std::string titulo = cabecalho->model()->headerData(c, Qt::Horizontal).toString().toStdString();
        EXPECT_GE(cabecalho->sectionViewportPosition(c), 0) << titulo;
        EXPECT_LE(cabecalho->sectionViewportPosition(c) + cabecalho->sectionSize(c), largura) << titulo;
        EXPECT_GE(cabecalho->sectionSize(c), cabecalho->sectionSizeHint(c)) << titulo;
    }
    EXPECT_EQ(cabecalho->sectionResizeMode(estica), QHeaderView::Stretch);
    EXPECT_EQ(cabecalho->length(), largura) << "the stretching column fills the grid";
}

inline void EsperaColunasEmVista(QTableView *grade, int estica)
{
    EsperaColunasEmVista(grade->horizontalHeader(), grade->viewport(), estica);
}

inline void EsperaColunasEmVista(QTreeView *lista, int estica)
{
    EsperaColunasEmVista(lista->header(), lista->viewport(), estica);
}

// Every text in the rows in view is whole in its cell: on one line it is
// no wider than the cell; in a view that wraps, its lines fit the row.
inline void EsperaTextosInteiros(QAbstractItemView *vista, bool quebra)
{
    const QAbstractItemModel *modelo = vista->model();
    for (int linha = 0; linha < modelo->rowCount(); ++linha) {
        for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
            const QModelIndex indice = modelo->index(linha, coluna);
            const QRect celula = vista->visualRect(indice);
            if (celula.isEmpty() || !vista->viewport()->rect().contains(celula))
                continue;
            QStyleOptionViewItem opcao;
            opcao.initFrom(vista->viewport());
            opcao.widget = vista;
            opcao.font = vista->font();
            opcao.rect = celula;
            opcao.decorationSize = vista->iconSize().isValid() ? vista->iconSize() : QSize(16, 16);
            if (quebra)
                opcao.features |= QStyleOptionViewItem::WrapText;
            const QSize precisa = vista->itemDelegateForIndex(indice)->sizeHint(opcao, indice);
            const std::string texto = indice.data().toString().toStdString();
            EXPECT_LE(precisa.height(), celula.height()) << "row " << linha << ": " << texto;
            if (!quebra) {
                EXPECT_LE(precisa.width(), celula.width()) << "row " << linha << ": " << texto;
            }
        }
    }
}

// How many rows of the view, from its first, lie wholly in its viewport.
inline int LinhasEmVista(QAbstractItemView &vista)
{
    int linhas = 0;
    for (; linhas < vista.model()->rowCount(); ++linhas) {
        const QRect r = vista.visualRect(vista.model()->index(linhas, 0));
        if (r.isEmpty() || r.top() < 0 || r.bottom() >= vista.viewport()->height())
            break;
    }
    return linhas;
}
