#include "sagres/DiscoSaida.h"

#include <filesystem>
#include <system_error>

namespace sagres {

namespace {

DiscoSaida &DiscoReal()
{
    static DiscoSaida disco;
    return disco;
}

DiscoSaida *g_disco = nullptr;

std::filesystem::path Caminho(const QString &caminho)
{
    return std::filesystem::path(caminho.toStdU16String());
}

} // namespace

QString DiscoSaida::cria(QFile &arquivo)
{
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return arquivo.errorString();
    return QString();
}

QString DiscoSaida::grava(QFile &arquivo, const QByteArray &bytes)
{
    if (arquivo.write(bytes) != bytes.size())
        return arquivo.errorString();
    return QString();
}

// QFile::rename refuses to replace a file; the system's rename replaces it in
// one step (on Windows through a move that replaces what is there).
QString DiscoSaida::substitui(const QString &temporario, const QString &definitivo)
{
    std::error_code erro;
    std::filesystem::rename(Caminho(temporario), Caminho(definitivo), erro);
    return erro ? QString::fromStdString(erro.message()) : QString();
}

DiscoSaida &Disco()
{
    return g_disco ? *g_disco : DiscoReal();
}

UsaDisco::UsaDisco(DiscoSaida &disco) : m_anterior(g_disco)
{
    g_disco = &disco;
}

UsaDisco::~UsaDisco()
{
    g_disco = m_anterior;
}

} // namespace sagres
