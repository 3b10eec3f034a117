#pragma once

// A host installation whose auxiliary-tables folder ("TD") is
// <T>/VRAX_8/KELMOR/ (not created: the code under test must cope with that),
// hand-written table files, and the keyboard of a user driving a window.

#include "InstalacaoTeste.h"

#include "platform/ui/RecordingSeams.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStringEncoder>
#include <QWidget>

#include <gtest/gtest.h>

class TabelasTeste : public ::testing::Test
{
protected:
    void SetUp() override { instalacao.EscreveIni(); }

    QString PastaTD() const { return instalacao.T(QStringLiteral("%T/VRAX_8/KELMOR/")); }

    // A packet in the given bytes, under the name as given (any letter case).
    void EscreveArquivo(const QString &nome, const QByteArray &bytes) const
    {
        QDir().mkpath(PastaTD());
        QFile f(PastaTD() + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    QByteArray LeArquivo(const QString &nome) const
    {
        QFile f(PastaTD() + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A packet of text columns, the way the auxiliary-tables package ships
    // them: `linhas` are the ROW elements' attribute texts, written as given.
    static QString Pacote(const QStringList &colunas, const QStringList &linhas, const QString &declaracao)
    {
        QString xml = declaracao + QStringLiteral("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
        for (const QString &c : colunas)
            xml += QStringLiteral("<FIELD attrname=\"%1\" fieldtype=\"string\" WIDTH=\"100\"/>").arg(c);
        xml += QStringLiteral("</FIELDS><PARAMS/></METADATA><ROWDATA>");
        for (const QString &l : linhas)
            xml += QStringLiteral("<ROW %1/>").arg(l);
        return xml + QStringLiteral("</ROWDATA></DATAPACKET>");
    }

    static QByteArray Utf8Declarado(const QStringList &colunas, const QStringList &linhas)
    {
        return Pacote(colunas, linhas,
                      QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"))
            .toUtf8();
    }

    // What the older platform wrote: Windows-1252 bytes, no encoding named.
    static QByteArray Windows1252(const QStringList &colunas, const QStringList &linhas)
    {
        QStringEncoder encoder("windows-1252");
        return encoder.encode(Pacote(colunas, linhas, QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>\r\n")));
    }

    InstalacaoTeste instalacao;
    ui::RecordingSeams seams;
};

// The keyboard, one key at a time, to whichever widget has to get it.
inline void Tecla(QWidget *w, int tecla, const QString &texto = QString())
{
    QKeyEvent pressiona(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &pressiona);
    QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &solta);
}

inline void Digita(QWidget *w, const QString &texto)
{
    for (const QChar c : texto)
        Tecla(w, c.toUpper().unicode(), QString(c));
}
