#pragma once

// Expected lines of a court file, built from the layout's field table (name,
// kind, width, value as derived by hand). Each value must have its stated
// width; a line that differs is reported by line, column and field, with both
// slices and their bytes in hex, so a shifted field is found at a glance.

#include "platform/fb/Codec.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

struct CampoEsperado
{
    const char *nome;    // the field of the layout
    const char *tipo;    // its kind: "UG", "numerico", "texto", "valor", ...
    int largura;
    QString valor;       // the field's text as the court expects it
};

class LinhaEsperada
{
public:
    LinhaEsperada(std::initializer_list<CampoEsperado> campos) : m_campos(campos)
    {
        for (const CampoEsperado &c : m_campos) {
            if (c.valor.size() != c.largura)
                ADD_FAILURE() << "campo " << c.nome << " (" << c.tipo << "): o valor \"" << c.valor.toStdString()
                              << "\" tem " << c.valor.size() << " caracteres, a largura é " << c.largura;
            m_texto += c.valor;
        }
    }

    const QString &texto() const { return m_texto; }
    QByteArray bytes() const { return fb::win1252::encode(m_texto); }

    // Compares the bytes of one line (without its CR LF).
    ::testing::AssertionResult confere(const QByteArray &real, int numeroLinha = 1) const
    {
        const QByteArray esperado = bytes();
        if (real == esperado)
            return ::testing::AssertionSuccess();
        qsizetype coluna = 0;
        while (coluna < real.size() && coluna < esperado.size() && real[coluna] == esperado[coluna])
            ++coluna;
        auto falha = ::testing::AssertionFailure();
        falha << "linha " << numeroLinha << ", coluna " << (coluna + 1) << " (larguras: esperada "
              << esperado.size() << ", real " << real.size() << ")";
        qsizetype inicio = 0;
        for (const CampoEsperado &c : m_campos) {
            if (coluna < inicio + c.largura) {
                falha << ", campo " << c.nome << " (" << c.tipo << ", posições " << (inicio + 1) << " a "
                      << (inicio + c.largura) << ")\n  esperado: " << Fatia(esperado, inicio, c.largura)
                      << "\n  real:     " << Fatia(real, inicio, c.largura);
                return falha;
            }
            inicio += c.largura;
        }
        return falha << ", além do último campo\n  real: " << Fatia(real, esperado.size(), real.size());
    }
    ::testing::AssertionResult confere(const QString &real, int numeroLinha = 1) const
    {
        return confere(fb::win1252::encode(real), numeroLinha);
    }

    // "[texto] hex" of the bytes from `inicio`, `tamanho` of them at most.
    static std::string Fatia(const QByteArray &bytes, qsizetype inicio, qsizetype tamanho)
    {
        const QByteArray parte = bytes.mid(inicio, tamanho);
        return "[" + fb::win1252::decode(parte).toStdString() + "] " + parte.toHex(' ').toUpper().toStdString();
    }

private:
    std::vector<CampoEsperado> m_campos;
    QString m_texto;
};

// A whole file: every expected line followed by CR LF, nothing else.
inline ::testing::AssertionResult ConfereArquivo(const QByteArray &arquivo, const std::vector<LinhaEsperada> &linhas)
{
    qsizetype posicao = 0;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const qsizetype fim = arquivo.indexOf("\r\n", posicao);
        if (fim < 0)
            return ::testing::AssertionFailure() << "linha " << (i + 1) << " sem CR LF ou ausente; restam "
                                                 << LinhaEsperada::Fatia(arquivo, posicao, arquivo.size());
        const auto resultado = linhas[i].confere(arquivo.mid(posicao, fim - posicao), int(i + 1));
        if (!resultado)
            return resultado;
        posicao = fim + 2;
    }
    if (posicao != arquivo.size())
        return ::testing::AssertionFailure() << "bytes além da linha " << linhas.size() << ": "
                                             << LinhaEsperada::Fatia(arquivo, posicao, arquivo.size());
    return ::testing::AssertionSuccess();
}

// A whole file as above, its every line of the court's width `largura`
// (without the CR LF).
inline ::testing::AssertionResult ConfereArquivo(const QByteArray &arquivo, int largura,
                                                 const std::vector<LinhaEsperada> &linhas)
{
    qsizetype posicao = 0;
    for (int linha = 1;; ++linha) {
        const qsizetype fim = arquivo.indexOf("\r\n", posicao);
        if (fim < 0)
            break;
        if (fim - posicao != largura)
            return ::testing::AssertionFailure() << "linha " << linha << " com " << (fim - posicao)
                                                 << " caracteres, esperados " << largura;
        posicao = fim + 2;
    }
    return ConfereArquivo(arquivo, linhas);
}
