#pragma once

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

// Each column of the grid lies inside its viewport, at least as wide as its
// title, and the stretching column (by index) fills what the others leave.
inline void EsperaColunasEmVista(QTableView *grade, int estica)
{
    QHeaderView *cabecalho = grade->horizontalHeader();
    const int largura = grade->viewport()->width();
    for (int c = 0; c < cabecalho->count(); ++c) {
        const std::string titulo = grade->model()->headerData(c, Qt::Horizontal).toString().toStdString();
        EXPECT_GE(cabecalho->sectionViewportPosition(c), 0) << titulo;
        EXPECT_LE(cabecalho->sectionViewportPosition(c) + cabecalho->sectionSize(c), largura) << titulo;
        EXPECT_GE(cabecalho->sectionSize(c), cabecalho->sectionSizeHint(c)) << titulo;
    }
    EXPECT_EQ(cabecalho->sectionResizeMode(estica), QHeaderView::Stretch);
    EXPECT_EQ(cabecalho->length(), largura) << "the stretching column fills the grid";
}
