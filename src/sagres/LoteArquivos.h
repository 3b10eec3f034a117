#pragma once

// The files of one run, written under temporary names beside their own and
// put in place together when the run ends: the folder holds the files of one
// whole run, never part of a run and never a cut file. A run that does not
// end (cancelled, failed, killed) leaves the files it found; what a killed run
// left under the temporary names is deleted by the next run.

#include <QString>
#include <QStringList>

#include <vector>

namespace sagres {

// A file that could not be put in place: it keeps what it held before the run.
struct FalhaSubstituicao
{
    QString arquivo;   // the file's own path
    QString motivo;    // the system's reason
};

class LoteArquivos
{
public:
    // Added to a file's own name while it is written: no one takes
    // "...Empenhos.txt.incompleto" for a file of the court.
    static const QString kSufixo;

    static QString Temporario(const QString &definitivo) { return definitivo + kSufixo; }
    // Deletes what a killed run left under the temporary names of these files.
    static void LimpaSobras(const QStringList &definitivos);

    LoteArquivos() = default;
    // Deletes the temporaries that were not put in place.
    ~LoteArquivos();
    LoteArquivos(const LoteArquivos &) = delete;
    LoteArquivos &operator=(const LoteArquivos &) = delete;

    // A file of the run; gives the temporary name to write it under.
    QString inclui(const QString &definitivo);
    const QStringList &definitivos() const { return m_definitivos; }

    // Puts every file in place, in the order they were added, with one
    // rename each. One that cannot be is told and the others still go: a
    // folder with one named file left over from before is less wrong than
    // one cut at some point of the run. The temporary of a failure is
    // deleted, the file of its name keeps what it held.
    std::vector<FalhaSubstituicao> substitui();
    // Deletes the temporaries: nothing of the run is put in place.
    void descarta();

private:
    QStringList m_definitivos;
};

} // namespace sagres
