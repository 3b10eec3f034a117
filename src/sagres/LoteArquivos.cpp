/*
 * Collects the final paths of the files a run writes under temporary names; substitui then puts
 * each in place through Disco and returns those it could not, while descarta, also run by the
 * destructor, deletes the temporaries still listed.
 */
#include "sagres/LoteArquivos.h"

#include "sagres/DiscoSaida.h"

#include <QFile>

namespace sagres {

const QString LoteArquivos::kSufixo = QStringLiteral(".incompleto");

void LoteArquivos::LimpaSobras(const QStringList &definitivos)
{
    // QFile::remove just returns false for a missing file, so paths never written cost nothing.
    for (const QString &definitivo : definitivos)
        QFile::remove(Temporario(definitivo));
}

LoteArquivos::~LoteArquivos()
{
    descarta();
}

QString LoteArquivos::inclui(const QString &definitivo)
{
    // A file written twice in one run (a benchmark's rounds) is put in place once.
    if (!m_definitivos.contains(definitivo))
        m_definitivos << definitivo;
    return Temporario(definitivo);
}

std::vector<FalhaSubstituicao> LoteArquivos::substitui()
{
    std::vector<FalhaSubstituicao> falhas;
    for (const QString &definitivo : std::as_const(m_definitivos)) {
        const QString motivo = Disco().substitui(Temporario(definitivo), definitivo);
        if (!motivo.isEmpty()) {
            // The failed file's temporary is deleted here, since clearing the list below stops
            // descarta from seeing it.
            QFile::remove(Temporario(definitivo));
            falhas.push_back({definitivo, motivo});
        }
    }
    // Cleared so the destructor deletes no temporary of a file already put in place.
    m_definitivos.clear();
    return falhas;
}

void LoteArquivos::descarta()
{
    LimpaSobras(m_definitivos);
    m_definitivos.clear();
}

} // namespace sagres
