#pragma once

// A relation window over a copy of the host fixture of 2016 with a small
// municipality's fichas, the court's table files written by the test, and
// recorded message boxes and modal windows.

#include "../foundation/TabelasTeste.h"

#include "foundation/Tdm.h"
#include "foundation/TabelasTce.h"
#include "platform/fb/Attachment.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <memory>

// The grids' backgrounds as the user sees them, written out by hand: a row of
// the first, third, ... record, of the second, fourth, ..., and a selected
// cell, in the default and in the light palette; a court code missing from its
// table, and that code selected.
inline const QColor kCorImpar(218, 218, 197), kCorPar(249, 249, 247), kCorSelecionada(255, 182, 108);
inline const QColor kCorClaraImpar(239, 239, 230), kCorClaraPar(247, 247, 239), kCorClaraSelecionada(247, 222, 156);
inline const QColor kCorMarcada(255, 128, 128), kCorMarcadaSelecionada(255, 0, 0);

class RelacaoTeste : public TabelasTeste
{
protected:
    void SetUp() override
    {
        TabelasTeste::SetUp();
        banco = instalacao.CriaBancoAno(QStringLiteral("2016"));
    }

    void TearDown() override { modulo.reset(); }

    void Sql(const QString &sql) const { instalacao.Conexao(banco).execute(sql); }
    void Sql(const char *sql) const { Sql(QString::fromUtf8(sql)); }
    // The first column of every row, joined by " ".
    QString Valores(const char *sql) const
    {
        const fb::Result r = instalacao.Conexao(banco).query(QString::fromUtf8(sql));
        QStringList valores;
        for (const fb::Row &linha : r.rows)
            valores << (linha[0].isNull() ? QStringLiteral("<null>") : linha[0].toString());
        return valores.join(u' ');
    }

    // The scenario's statements, then the data module over the database.
    template<std::size_t N>
    void Prepara(const char *const (&cenario)[N])
    {
        for (const char *sql : cenario)
            Sql(sql);
        IniciaModulo();
    }

    void IniciaModulo()
    {
        if (!modulo)
            modulo = std::make_unique<foundation::Tdm>();
    }

    // A table file of CODIGO, DESCRICAO (and ESCRITURADA when given).
    void EscreveTabela(foundation::TabelaTce tabela, const QStringList &linhas)
    {
        EscreveArquivo(foundation::Definicao(tabela).arquivo,
                       Utf8Declarado(foundation::Definicao(tabela).colunas, linhas));
    }

    // Paints the whole window once, as the screen would, into a picture in
    // the test's own folder (never a shared one: tests run side by side).
    void Fotografa(QWidget &janela, const QString &nome) const
    {
        const QString arquivo = instalacao.T(QStringLiteral("%T/") + nome + QStringLiteral(".png"));
        EXPECT_TRUE(janela.grab().save(arquivo)) << arquivo.toStdString();
    }

    QStringList Textos() const
    {
        QStringList textos;
        for (const ui::Message &m : seams.messages)
            textos << m.text;
        return textos;
    }

    QString banco;
    std::unique_ptr<foundation::Tdm> modulo;
};
