#pragma once

// The disk the files of a run are written to. The program writes to the real
// one; a test puts another in its place to play a disk that fills up or a
// folder that turns read-only halfway through a run.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace sagres {

class DiscoSaida
{
public:
    virtual ~DiscoSaida() = default;

    // Each gives an empty text when it worked, otherwise the system's reason.

    // Opens `arquivo` (its name set, no file of that name left) new and
    // empty for writing, without a buffer of its own.
    virtual QString cria(QFile &arquivo);
    // Writes the whole of `bytes` at the end of the open `arquivo`.
    virtual QString grava(QFile &arquivo, const QByteArray &bytes);
    // Renames `temporario` to `definitivo`, replacing a file of that name in
    // one step: whoever looks finds the old file or the new one, never none.
    virtual QString substitui(const QString &temporario, const QString &definitivo);
};

// The disk in use.
DiscoSaida &Disco();

// Puts `disco` in use for as long as it lives.
class UsaDisco
{
public:
    explicit UsaDisco(DiscoSaida &disco);
    ~UsaDisco();
    UsaDisco(const UsaDisco &) = delete;
    UsaDisco &operator=(const UsaDisco &) = delete;

private:
    DiscoSaida *m_anterior;
};

} // namespace sagres
