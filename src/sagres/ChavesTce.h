#pragma once

// The keys the court reads a file's lines by (a bank account, a commitment
// number, a payroll grouping code), each with the host row that sent it
// first. Rows the host keeps apart can be one key for the court ("12.345-6"
// and "123456", two commitments numbered alike), and the court refuses the
// second line: the file still sends both, and the writer tells the user which
// host rows meet.
//
//   ChavesTce contas;
//   if (const QString *primeira = contas.anterior(chave, u"CONTA 123456"_s))
//       ChaveRepetida(arquivo, u"CONTA 123456"_s, *primeira, ...);

#include <QHash>
#include <QString>

namespace sagres {

class ArquivoSagres;

class ChavesTce
{
public:
    // The host row that sent `chave` before in this file, or null when none
    // did: `linha` is then the key's row.
    const QString *anterior(const QString &chave, const QString &linha)
    {
        const auto it = m_linhas.constFind(chave);
        if (it != m_linhas.cend())
            return &*it;
        m_linhas.insert(chave, linha);
        return nullptr;
    }

private:
    QHash<QString, QString> m_linhas;
};

// Logs under the file that host row `linha` goes to the court with the key
// (`chave`, as the court reads it) that `primeira` sent before in the file,
// so the court refuses its line; `solucao` says where the rows are told apart.
void ChaveRepetida(ArquivoSagres &arquivo, const QString &linha, const QString &primeira, const QString &chave,
                   const QString &solucao);

} // namespace sagres
