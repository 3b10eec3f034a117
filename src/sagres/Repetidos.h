#pragma once

// Values that repeat from one row of a file to the next (the fields of a
// ficha, a classification, a creditor, a day), formatted or looked up once
// per file and then taken from here:
//
//   Repetidos<int> ficha;
//   linha.literal(ficha(FICHA, [&] { return ...fields of the ficha...; }));

#include <QHash>
#include <QString>

namespace sagres {

template <typename Chave, typename Valor = QString>
class Repetidos
{
public:
    template <typename Calcula>
    Valor operator()(const Chave &chave, Calcula calcula)
    {
        auto it = m_valores.constFind(chave);
        if (it == m_valores.cend())
            it = m_valores.insert(chave, calcula());
        return *it;
    }

private:
    QHash<Chave, Valor> m_valores;
};

} // namespace sagres
