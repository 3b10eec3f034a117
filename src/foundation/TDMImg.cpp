/*
 * Resolves each Figura, through a fixed table, to a freedesktop theme icon name plus a style
 * pixmap used when the theme lacks that name. It then renders the result at a list's size. The
 * program's icon is drawn in code at five sizes. TDMImg, when constructed, publishes itself in
 * DMImg and sets that icon on the application. Its destructor clears DMImg only when DMImg still
 * points to it.
 */
#include "foundation/TDMImg.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace foundation {

TDMImg *DMImg = nullptr;

namespace {

struct Origem
{
    Figura figura;
    const char *tema;               // the freedesktop icon name
    QStyle::StandardPixmap padrao;  // what the style draws instead
};

// Two figures may share a theme name, as Anexos and Imprimir do, and then look alike.
const Origem kOrigens[] = {
    {Figura::Sair, "application-exit", QStyle::SP_BrowserStop},
    {Figura::GerarArquivos, "document-save-as", QStyle::SP_DialogSaveButton},
    {Figura::Anexos, "document-print", QStyle::SP_FileDialogDetailedView},
    {Figura::Ajuda, "help-contents", QStyle::SP_DialogHelpButton},
    {Figura::Aguarde, "appointment-soon", QStyle::SP_BrowserReload},
    {Figura::Ok, "dialog-ok", QStyle::SP_DialogOkButton},
    {Figura::Cancelar, "dialog-cancel", QStyle::SP_DialogCancelButton},
    {Figura::Incluir, "document-new", QStyle::SP_FileIcon},
    {Figura::Alterar, "document-edit", QStyle::SP_FileDialogContentsView},
    {Figura::Excluir, "edit-delete", QStyle::SP_TrashIcon},
    {Figura::Salvar, "document-save", QStyle::SP_DialogSaveButton},
    {Figura::Pesquisar, "edit-find", QStyle::SP_FileDialogContentsView},
    {Figura::Imprimir, "document-print", QStyle::SP_FileDialogDetailedView},
    {Figura::Pasta, "folder", QStyle::SP_DirIcon},
    {Figura::Atualizar, "view-refresh", QStyle::SP_BrowserReload},
    {Figura::Aviso, "dialog-warning", QStyle::SP_MessageBoxWarning},
};

const Origem &OrigemDe(Figura figura)
{
    for (const Origem &o : kOrigens)
        if (o.figura == figura)
            return o;
    // A figure missing from the table gets the first entry's pictures rather than failing.
    return kOrigens[0];
}

} // namespace

QIcon ListaImagens::Icone(Figura figura) const
{
    const Origem &o = OrigemDe(figura);
    const QIcon tema = QIcon::fromTheme(QLatin1String(o.tema));
    // fromTheme gives a null icon when the current theme has no such name, and then the style's
    // standard picture is used.
    return tema.isNull() ? QApplication::style()->standardIcon(o.padrao) : tema;
}

QPixmap ListaImagens::Imagem(Figura figura) const
{
    // Exactly the list's size, even when the theme has no picture that big.
    QPixmap imagem(m_tamanho);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    // paint scales the icon into the whole rectangle, so a 24 px list gets a 24 by 24 picture
    // whatever sizes the icon holds.
    Icone(figura).paint(&pintor, imagem.rect());
    return imagem;
}

QIcon IconePrograma()
{
    QIcon icone;
    // Each size is drawn on its own pixmap and added to one icon, which then holds all five.
    for (const int lado : {16, 24, 32, 48, 64}) {
        QPixmap figura(lado, lado);
        figura.fill(Qt::transparent);
        QPainter p(&figura);
        p.setRenderHint(QPainter::Antialiasing);
        // The drawing is laid out on a 64 by 64 grid and scaled. At 16 px the factor is 0.25, so
        // the 60 px rounded square becomes 15 px.
        p.scale(lado / 64.0, lado / 64.0);
        QLinearGradient fundo(0, 0, 0, 64);
        fundo.setColorAt(0, QColor(0x20, 0xa0, 0xa0));
        fundo.setColorAt(1, QColor(0x00, 0x40, 0x40));
        p.setPen(Qt::NoPen);
        p.setBrush(fundo);
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(16, 10, 32, 44));
        p.setPen(QPen(QColor(0x00, 0x60, 0x60), 3));
        // Four lines, at y 20, 28, 36 and 44 on the 64 grid.
        for (int y = 20; y <= 44; y += 8)
            p.drawLine(QLineF(21, y, 43, y));
        p.end();
        icone.addPixmap(figura);
    }
    return icone;
}

TDMImg::TDMImg()
{
    // The last TDMImg constructed is the one DMImg points to.
    DMImg = this;
    QApplication::setWindowIcon(IconePrograma());
}

TDMImg::~TDMImg()
{
    if (DMImg == this)
        DMImg = nullptr;
}

} // namespace foundation
