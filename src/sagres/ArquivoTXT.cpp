#include "sagres/ArquivoTXT.h"

#include "sagres/DiscoSaida.h"
#include "sagres/ErroSagres.h"

#include "platform/fb/Codec.h"

#include <QDir>

#include <algorithm>

namespace sagres {

namespace {

constexpr qsizetype kTamanhoBuffer = 64 * 1024;

QString Nativo(const QString &caminho)
{
    return QDir::toNativeSeparators(caminho);
}

} // namespace

ArquivoTXT::ArquivoTXT(const QString &caminho, const QString &nome)
    : m_caminho(caminho), m_nome(nome.isEmpty() ? caminho : nome), m_arquivo(caminho)
{
    // Deleted through the file object itself, whose error text then says why
    // the system refused; whether it was there is asked only then.
    if (!m_arquivo.remove() && m_arquivo.exists())
        throw ErroSagres(QStringLiteral("Não foi possível apagar o arquivo \"%1\" da geração anterior: %2.\r"
                                        "Feche o programa que o estiver usando ou verifique as permissões da pasta.")
                             .arg(Nativo(caminho), m_arquivo.errorString()));
    // Unbuffered: the lines are gathered in m_buffer, a second buffer would
    // only copy them once more.
    const QString motivo = Disco().cria(m_arquivo);
    if (!motivo.isEmpty())
        throw ErroSagres(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2.\r"
                                        "Verifique se a pasta escolhida existe e pode ser gravada.")
                             .arg(Nativo(m_nome), motivo));
    m_buffer.reserve(kTamanhoBuffer + 4096);
}

ArquivoTXT::~ArquivoTXT()
{
    if (!m_arquivo.isOpen())
        return;
    m_arquivo.write(m_buffer);
    m_arquivo.close();
}

void ArquivoTXT::escreveLinha(const QString &linha)
{
    fb::win1252::encodeAppendDefined(linha, m_buffer);
    m_buffer.append("\r\n", 2);
    if (m_buffer.size() >= kTamanhoBuffer)
        descarrega();
}

void ArquivoTXT::descarrega()
{
    const QString motivo = Disco().grava(m_arquivo, m_buffer);
    if (!motivo.isEmpty())
        throw ErroSagres(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
                             .arg(Nativo(m_nome), motivo));
    // Emptied, not freed: the next lines fill the same memory.
    m_buffer.resize(0);
}

void ArquivoTXT::fecha()
{
    if (!m_arquivo.isOpen())
        return;
    descarrega();
    if (!m_arquivo.flush()) {
        const QString motivo = m_arquivo.errorString();
        m_arquivo.close();
        throw ErroSagres(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
                             .arg(Nativo(m_nome), motivo));
    }
    m_arquivo.close();
}

ConteudoArquivo LeConteudo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw ErroSagres(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2.")
                             .arg(Nativo(arquivo), f.errorString()));
    ConteudoArquivo conteudo;
    char ultimo = '\n';
    // One block read into again and again: a large file is read whole after
    // it is written.
    QByteArray bloco(kTamanhoBuffer, Qt::Uninitialized);
    qint64 lidos = 0;
    while ((lidos = f.read(bloco.data(), kTamanhoBuffer)) > 0) {
        conteudo.linhas += int(std::count(bloco.cbegin(), bloco.cbegin() + lidos, '\n'));
        conteudo.bytes += lidos;
        ultimo = bloco.at(lidos - 1);
    }
    if (lidos < 0 || f.error() != QFileDevice::NoError)
        throw ErroSagres(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2.")
                             .arg(Nativo(arquivo), f.errorString()));
    if (ultimo != '\n')
        ++conteudo.linhas;
    return conteudo;
}

int ContaLinhas(const QString &arquivo)
{
    return LeConteudo(arquivo).linhas;
}

} // namespace sagres
