#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace sagres {

// One court file being written. It owns the bytes: Windows-1252 (a character
// outside it becomes "?"), lines ended by CR LF, written through a buffer.
// Opening deletes a file of that name and creates it empty, so a file without
// lines exists with length zero and never keeps the lines of an earlier run.
class ArquivoTXT
{
public:
    // Throws ErroSagres when the old file cannot be deleted or the new one
    // cannot be created.
    explicit ArquivoTXT(const QString &caminho);
    // Writes what is buffered and closes without throwing: a writer that fails
    // halfway leaves the lines it had written.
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
