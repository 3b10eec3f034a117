#pragma once

// A relation window over a copy of the host fixture of 2016 with a small
// municipality's fichas, the court's table files written by the test, and
// recorded message boxes and modal windows.

#include "../foundation/TabelasTeste.h"

#include "foundation/BaseDados.h"
#include "foundation/TabelasTce.h"
#include "platform/fb/Attachment.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <memory>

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
            modulo = std::make_unique<Tdm>();
    }

    // A table file of CODIGO, DESCRICAO (and ESCRITURADA when given).
    void EscreveTabela(TabelaTce tabela, const QStringList &linhas)
    {
        EscreveArquivo(Definicao(tabela).arquivo, Utf8Declarado(Definicao(tabela).colunas, linhas));
    }

    QStringList Textos() const
    {
        QStringList textos;
        for (const ui::Message &m : seams.messages)
            textos << m.text;
        return textos;
    }

    QString banco;
    std::unique_ptr<Tdm> modulo;
};
