#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace sagres {

// One court file being written. It owns the bytes: Windows-1252 (a character
// outside it becomes "?"), lines ended by CR LF, written through a buffer to
// the disk in use (DiscoSaida). Opening deletes a file of that name and
// creates it empty, so a file without lines exists with length zero and never
// keeps the lines of an earlier run. The run writes it under a temporary name
// (LoteArquivos); `nome` is the file's own, the one its messages give.
class ArquivoTXT
{
public:
    // Throws ErroSagres when the old file cannot be deleted or the new one
    // cannot be created.
    explicit ArquivoTXT(const QString &caminho, const QString &nome = QString());
    // Writes what is buffered and closes without throwing. A writer that
    // failed halfway leaves a file that the run throws away.
    ~ArquivoTXT();
    ArquivoTXT(const ArquivoTXT &) = delete;
    ArquivoTXT &operator=(const ArquivoTXT &) = delete;

    void escreveLinha(const QString &linha);
    // Writes what is buffered and closes; throws ErroSagres when the disk refuses.
    void fecha();

    const QString &caminho() const { return m_caminho; }

private:
    void descarrega();

    QString m_caminho;
    QString m_nome;
    QFile m_arquivo;
    QByteArray m_buffer;
};

// What one reading of a text file finds: its lines (a last line without a
// line end counts, an empty file gives 0) and its length in bytes.
struct ConteudoArquivo
{
    int linhas = 0;
    qint64 bytes = 0;
};

// Reads the file once; throws ErroSagres when it cannot be read.
ConteudoArquivo LeConteudo(const QString &arquivo);

// The number of lines of a text file, as LeConteudo counts them.
int ContaLinhas(const QString &arquivo);

} // namespace sagres
