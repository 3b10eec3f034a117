#pragma once

// The pictures of the windows' buttons and lists. They come from the
// desktop's icon theme when it has them, otherwise from the pictures the
// widget style draws, so nothing needs installing besides the program.

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace foundation {

// What a picture shows, whatever list it is taken from.
enum class Figura {
    Sair, GerarArquivos, Anexos, Ajuda, Aguarde,
    Ok, Cancelar, Incluir, Alterar, Excluir, Salvar,
    Pesquisar, Imprimir, Pasta, Atualizar, Aviso,
};

// The pictures at one size.
class ListaImagens
{
public:
    ListaImagens(QString nome, int lado) : m_nome(std::move(nome)), m_tamanho(lado, lado) {}

    const QString &Nome() const { return m_nome; }
    QSize Tamanho() const { return m_tamanho; }
    QIcon Icone(Figura figura) const;
    // The picture drawn at the list's size, transparent around it.
    QPixmap Imagem(Figura figura) const;

private:
    QString m_nome;
    QSize m_tamanho;
};

// The image lists, created at start-up right after the data module.
class TDMImg
{
public:
    // Makes the program's icon the one of every window.
    TDMImg();
    ~TDMImg();
    TDMImg(const TDMImg &) = delete;
    TDMImg &operator=(const TDMImg &) = delete;

    const ListaImagens Img16x16{QStringLiteral("Img16x16"), 16};
    const ListaImagens Img24x24{QStringLiteral("Img24x24"), 24};
    const ListaImagens ImgCadastro26x26{QStringLiteral("ImgCadastro26x26"), 24};
    const ListaImagens ImgGeral26x26{QStringLiteral("ImgGeral26x26"), 24};
    const ListaImagens imgTCE{QStringLiteral("imgTCE"), 32};
};

// The program's own icon, on its windows' title bars: a sheet of fixed-width
// lines on the side bar's colour, drawn here so that it needs no file.
QIcon IconePrograma();

// The image lists of the running program; null before start-up made them.
extern TDMImg *DMImg;

} // namespace foundation
