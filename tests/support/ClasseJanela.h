#pragma once

#include <QObject>
#include <QString>

// A window's class as the menu and the help name it: without the namespace of
// the folder it lives in ("TFM9" for relations::TFM9).
inline QString ClasseJanela(const QObject &janela)
{
    return QString::fromLatin1(janela.metaObject()->className()).section(QStringLiteral("::"), -1);
}
