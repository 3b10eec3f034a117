/*
 * Builds the court's fixed-width lines field by field: LinhaSagres appends each field straight
 * into one buffer, padding it with zeros or blanks and turning control characters and no-break
 * spaces into blanks. When given a caller-owned AvisosCampo list, it also records each value it
 * had to cut or judged not a valid code. The free functions format amounts, law and act numbers,
 * commitment numbers and the managing-unit code, and share the helpers in the anonymous namespace;
 * amounts go through DecimalDoValor, which throws ErroSagres on text that is not a number. Each
 * field method returns the line, so calls chain in the layout's order. A warning copies the field
 * from the position saved before the field was written, so avisa is called after the append.
 */
#include "sagres/CamposSagres.h"

#include "sagres/ContextoExecucao.h"
#include "sagres/ErroSagres.h"

#include "foundation/FuncoesTce.h"

#include <algorithm>
#include <limits>
#include <utility>

using foundation::FormataNumero;

namespace sagres {

namespace CampoTce {
const QString UNIDADE = QStringLiteral("UNIDADE ORCAMENTARIA");
const QString FUNCAO = QStringLiteral("FUNCAO");
const QString SUBFUNCAO = QStringLiteral("SUBFUNCAO");
const QString PROGRAMA = QStringLiteral("PROGRAMA");
const QString PROJATIV = QStringLiteral("PROJETO/ATIVIDADE");
const QString EMPENHO = QStringLiteral("NUMERO DO EMPENHO");
const QString FONTE = QStringLiteral("FONTE DE RECURSO");
const QString SUBELEMENTO = QStringLiteral("SUBELEMENTO");
const QString RECEITA = QStringLiteral("CODIGO DA RECEITA");
const QString CONTA_CONTABIL = QStringLiteral("CODIGO DA CONTA CONTABIL");
const QString VALOR = QStringLiteral("VALOR");
const QString LEI = QStringLiteral("NUMERO DA LEI");
const QString ATO = QStringLiteral("NUMERO DO ATO");
const QString LICITACAO = QStringLiteral("NUMERO DA LICITACAO");
const QString NOTA_FISCAL = QStringLiteral("NUMERO DA NOTA FISCAL");
} // namespace CampoTce

namespace {

// Codes and amounts are digits (and a decimal comma) nearly always: the
// cleaning leaves them as they are, so they are only padded and cut.
bool SoDigitos(const QString &valor)
{
    // An empty value passes too (all_of on nothing is true), so an empty field becomes all zeros.
    return std::all_of(valor.cbegin(), valor.cend(), [](QChar c) { return (c >= u'0' && c <= u'9') || c == u','; });
}

// Digit text keeps its leftmost n characters or is zero-padded on the left: "12345" with n 3 gives
// "123", and "12" gives "012". Any other text goes through FormataNumero and is then fitted to n.
QString Numerico(const QString &valor, int n)
{
    if (SoDigitos(valor))
        return valor.size() >= n ? valor.left(n) : valor.rightJustified(n, u'0');
    return foundation::FormataTexto(n, FormataNumero(valor, n));
}

fb::Decimal DecimalDoTexto(const QString &texto)
{
    // Empty text, or text of control characters only, gives a default Decimal, which the amount
    // fields write as zero.
    if (foundation::TrimControl(texto).isEmpty())
        return fb::Decimal();
    const auto valor = fb::Decimal::parse(texto);
    if (!valor)
        throw ErroSagres(QStringLiteral("O valor \"%1\" não é um número válido.").arg(texto));
    return *valor;
}

fb::Decimal DecimalDoValor(const fb::Value &valor)
{
    // Only the listed kinds convert; any other kind throws. Text is parsed as in DecimalDoTexto.
    switch (valor.kind()) {
    case fb::Value::Kind::Null: return fb::Decimal();
    case fb::Value::Kind::Text: return DecimalDoTexto(valor.toString());
    case fb::Value::Kind::Int:
    case fb::Value::Kind::Decimal:
    case fb::Value::Kind::Double:
    case fb::Value::Kind::Bool: return valor.toDecimal();
    default:
        throw ErroSagres(QStringLiteral("O valor \"%1\" não é um número válido.").arg(valor.toString()));
    }
}

bool SoAlgarismos(QStringView valor)
{
    // Unlike SoDigitos, a comma fails. An empty view passes, which is why CodigoValido checks for
    // emptiness on its own.
    return std::all_of(valor.cbegin(), valor.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A court code: digits only once the blanks around it go, and not empty.
bool CodigoValido(const QString &valor)
{
    const QString codigo = foundation::TrimControl(valor);
    return !codigo.isEmpty() && SoAlgarismos(codigo);
}

// A control character (a line break would split the line, a NUL or a TAB
// would reach the court as a byte it does not read as text) or a no-break
// space: a blank in the line.
bool EmBrancoNaLinha(QChar c)
{
    // Every code point below 32 (NUL, TAB, CR and LF included), DEL and the no-break space.
    return c.unicode() < 32 || c.unicode() == 0x7F || c.unicode() == 0xA0;
}

// What a cut to n drops holds more than blanks: the field could not send it.
bool Excede(QStringView valor, int n)
{
    // Only what lies past position n counts: "AB  " cut to 2 is not an excess, but "ABC" is.
    return valor.size() > n && !foundation::TrimControl(valor.mid(n).toString()).isEmpty();
}

// A numbered code (a commitment, a revenue): digits and the separators its
// formats use.
bool NumeroValido(const QString &numero)
{
    // At least one digit is needed. Apart from digits, only '/', '-', '.' and code points up to 32
    // are allowed: "12/2014" passes, while "/" and "12A" fail.
    bool digito = false;
    for (QChar c : numero) {
        if (c >= u'0' && c <= u'9')
            digito = true;
        else if (c != u'/' && c != u'-' && c != u'.' && c.unicode() > 32)
            return false;
    }
    return digito;
}

} // namespace

QString FormataUG(const ContextoExecucao &ctx, int EMPRESA)
{
    // An EMPRESA not found in ctx.gestoras falls back to the trimmed code typed in the window.
    const auto encontrada = ctx.gestoras.constFind(EMPRESA);
    const QString codigo =
        encontrada != ctx.gestoras.cend() ? *encontrada : foundation::TrimControl(ctx.janela.edUnidade);
    return FormataNumero(codigo, 6);
}

QString FormataNumeroEmpenho(const QString &numero, const QString &formato)
{
    // Assumes the separator sits at index 3 or 4, which is not checked: "123/456" (7 characters)
    // gives "0" + "123" + "456", and "1234/567" gives "1234" + "567".
    if (formato == QLatin1String("D")) {
        if (numero.size() == 7)
            return u'0' + numero.mid(0, 3) + numero.mid(4, 3);
        return numero.mid(0, 4) + numero.mid(5, 3);
    }
    if (formato == QLatin1String("M") && numero.size() == 6)
        return u'0' + numero;
    return numero;
}

fb::Decimal ValorEmCentavos(const fb::Value &valor)
{
    return DecimalDoValor(valor).rescaled(2);
}

QString TextoValor(const fb::Value &valor)
{
    return ValorEmCentavos(valor).toString(u',');
}

QString FormataValor(const fb::Value &valor)
{
    // The amount text is digits and a comma, so Numerico zero-pads it: "1234,50" becomes
    // "0000000001234,50".
    return Numerico(TextoValor(valor), 16);
}

QString LeiCompleta(const QString &lei, const QString &anoExercicio)
{
    // A CHAR column brings trailing blanks: they are storage, not part of the number.
    const QString digitos = foundation::ZerosEsquerda(foundation::TrimControl(lei), 20);
    bool ok = foundation::SoNumeros(digitos) == digitos;
    // Twenty digits can overflow toLongLong, which clears ok, so an overflow throws just like a
    // value above int's maximum. For example, " 12 " in 2014 gives "0012" + "2014".
    const qint64 numero = ok ? digitos.toLongLong(&ok) : 0;
    if (!ok || numero > std::numeric_limits<int>::max())
        throw ErroSagres(QStringLiteral("O número de lei \"%1\" não é um número inteiro válido: "
                                        "informe só o número da lei no módulo PPA/LDO.").arg(lei));
    return FormataNumero(QString::number(numero), 4) + anoExercicio;
}

QString FormataLei(const QString &lei, const QString &anoExercicio)
{
    // "12345" in 2014 makes "123452014", and the cut to 8 gives "12345201".
    return foundation::FormataTexto(8, LeiCompleta(lei, anoExercicio));
}

QString AtoCompleto(const QString &numero, const QString &anoExercicio)
{
    return FormataNumero(numero, 4) + anoExercicio;
}

QString FormataAto(const QString &numero, const QString &anoExercicio)
{
    return foundation::FormataTexto(8, AtoCompleto(numero, anoExercicio));
}

bool TextoVazio(const QString &texto)
{
    // Cleaning runs first, so a text made only of dashes counts as empty.
    const QString limpo = foundation::LimpaTexto(texto);
    return std::all_of(limpo.cbegin(), limpo.cend(), EmBrancoNaLinha);
}

LinhaSagres::LinhaSagres(const ContextoExecucao &ctx, AvisosCampo *avisos) : m_ctx(ctx), m_avisos(avisos)
{
    m_texto.reserve(256);
}

LinhaSagres &LinhaSagres::acrescenta(const QString &campo)
{
    return acrescenta(QStringView(campo), 0, 0);
}

LinhaSagres &LinhaSagres::acrescenta(QStringView campo, qsizetype brancos, qsizetype zeros)
{
    // Straight into the line, padding included: a padded or cut copy of each
    // field would cost an allocation per field of every line.
    const qsizetype inicio = m_texto.size();
    // One resize per field: the zeros come first, then the value, then the blanks.
    m_texto.resize(inicio + zeros + campo.size() + brancos);
    QChar *const comeco = m_texto.data() + inicio;
    std::fill_n(comeco, zeros, u'0');
    std::copy(campo.cbegin(), campo.cend(), comeco + zeros);
    std::fill_n(comeco + zeros + campo.size(), brancos, u' ');
    // Through the raw characters: indexing a QString for writing checks for
    // sharing at every character, and this runs for every field of every line.
    QChar *const fim = m_texto.data() + m_texto.size();
    // Only the newly written range is scanned; the earlier fields were scanned when they were
    // appended.
    for (QChar *c = comeco; c != fim; ++c) {
        if (EmBrancoNaLinha(*c))
            *c = u' ';
    }
    return *this;
}

LinhaSagres &LinhaSagres::ajustado(QStringView valor, int n)
{
    // As FormataTexto: cut or blank-padded to n.
    if (n <= 0)
        return *this;
    // A shorter value is kept whole and blank-padded; n of 0 or less writes nothing.
    const QStringView campo = valor.left(n);
    return acrescenta(campo, n - campo.size(), 0);
}

LinhaSagres &LinhaSagres::ajustado(QStringView valor, int n, const QString &campo, const QString &original)
{
    const qsizetype inicio = m_texto.size();
    // inicio is taken before the write, so a warning holds exactly this field.
    ajustado(valor, n);
    if (Excede(valor, n))
        avisa(AvisoCampo::Tipo::Excede, campo, n, original, inicio);
    return *this;
}

LinhaSagres &LinhaSagres::texto(const QString &valor, int n)
{
    return ajustado(foundation::LimpaTexto(valor), n);
}

LinhaSagres &LinhaSagres::textoSemQuebras(const QString &valor, int n, int corte)
{
    QString limpo = foundation::RemoveQuebras(foundation::LimpaTexto(valor));
    // corte applies only when it is below n; the last n minus corte positions then stay blank.
    if (corte >= 0 && corte < n)
        limpo.truncate(corte);
    return acrescenta(foundation::FormataTexto(n, limpo));
}

void LinhaSagres::avisa(AvisoCampo::Tipo tipo, const QString &campo, int largura, const QString &valor,
                        qsizetype inicio)
{
    // Without a list, warnings are dropped.
    if (m_avisos)
        m_avisos->append(AvisoCampo{tipo, campo, largura, valor, m_texto.mid(inicio)});
}

LinhaSagres &LinhaSagres::numerico(const QString &valor, int n, const QString &campo)
{
    const qsizetype inicio = m_texto.size();
    // The cut keeps the leftmost n characters. The warning compares the whole value's length with
    // n, so even trailing digits that were dropped count.
    if (SoDigitos(valor)) {
        const QStringView cortado = QStringView(valor).left(n);
        acrescenta(cortado, 0, std::max<qsizetype>(n - cortado.size(), 0));
        if (valor.size() > n)
            avisa(AvisoCampo::Tipo::Excede, campo, n, valor, inicio);
        return *this;
    }
    // FormataNumero is run to judge the cut only when there is a list to tell, and before the
    // field is appended.
    const bool excede = m_avisos && FormataNumero(valor, n).size() > n;
    acrescenta(Numerico(valor, n));
    if (excede)
        avisa(AvisoCampo::Tipo::Excede, campo, n, valor, inicio);
    return *this;
}

LinhaSagres &LinhaSagres::numericoCortado(const QString &valor, int n)
{
    // The list is detached for the call, so numerico raises no warning, and is then put back.
    AvisosCampo *const avisos = std::exchange(m_avisos, nullptr);
    numerico(valor, n);
    m_avisos = avisos;
    return *this;
}

LinhaSagres &LinhaSagres::codigo(const QString &valor, int n, const QString &campo)
{
    // One reading in every file: the blanks around the code are storage; a
    // code of digits is zero-filled to the field, any other goes as typed, so
    // the court and the log see the same value.
    const qsizetype inicio = m_texto.size();
    // "  12 " with n 4 gives "0012". A blank code trims to empty, passes SoAlgarismos and is
    // written as n zeros, and CodigoValido then reports it. "A1" gives "A1  ".
    const QString codigo = foundation::TrimControl(valor);
    if (SoAlgarismos(codigo))
        acrescenta(QStringView(codigo).left(n), 0, std::max<qsizetype>(n - codigo.size(), 0));
    else
        ajustado(codigo, n);
    // The length is measured after trimming, but the warning carries the value as received.
    if (codigo.size() > n)
        avisa(AvisoCampo::Tipo::Excede, campo, n, valor, inicio);
    if (!CodigoValido(valor))
        avisa(AvisoCampo::Tipo::CodigoInvalido, campo, n, valor, inicio);
    return *this;
}

LinhaSagres &LinhaSagres::bruto(const QString &valor, int n)
{
    return ajustado(valor, n);
}

LinhaSagres &LinhaSagres::bruto(const QString &valor, int n, const QString &campo)
{
    return ajustado(valor, n, campo, valor);
}

LinhaSagres &LinhaSagres::brutoDe(const QString &valor, int n, const QString &campo, const QString &original,
                                  bool perdeu)
{
    const qsizetype inicio = m_texto.size();
    ajustado(valor, n, campo, original);
    // perdeu is reported only when ajustado has not already reported an excess, so the field gets
    // at most one warning.
    if (perdeu && !Excede(valor, n))
        avisa(AvisoCampo::Tipo::Excede, campo, n, original, inicio);
    return *this;
}

LinhaSagres &LinhaSagres::ano()
{
    return bruto(m_ctx.AnoExercicio, 4);
}

LinhaSagres &LinhaSagres::data(const QDate &valor)
{
    return acrescenta(foundation::FormataData(valor));
}

LinhaSagres &LinhaSagres::ug(int empresa)
{
    return acrescenta(FormataUG(m_ctx, empresa));
}

LinhaSagres &LinhaSagres::receita(const QString &codigo, int n)
{
    const qsizetype inicio = m_texto.size();
    // Only the digits are written, so the length check sees the digits, while the validity check
    // looks at the code as given.
    ajustado(foundation::SoNumeros(codigo), n, CampoTce::RECEITA, codigo);
    if (!NumeroValido(codigo))
        avisa(AvisoCampo::Tipo::CodigoInvalido, CampoTce::RECEITA, n, codigo, inicio);
    return *this;
}

LinhaSagres &LinhaSagres::contaContabil(const QString &conta, int n)
{
    const qsizetype inicio = m_texto.size();
    // A blank account is zero-filled to n before it is reported.
    ajustado(foundation::ZerosEsquerda(conta, n), n);
    if (foundation::TrimControl(conta).isEmpty())
        avisa(AvisoCampo::Tipo::CodigoInvalido, CampoTce::CONTA_CONTABIL, n, conta, inicio);
    return *this;
}

LinhaSagres &LinhaSagres::empenho(const QString &numero)
{
    const QString &kCampo = CampoTce::EMPENHO;
    const qsizetype inicio = m_texto.size();
    // The number is reformatted before numeric(7), but it is judged valid or not as stored.
    numerico(FormataNumeroEmpenho(numero, m_ctx.TipoNEMPG), 7, kCampo);
    if (!NumeroValido(numero))
        avisa(AvisoCampo::Tipo::CodigoInvalido, kCampo, 7, numero, inicio);
    return *this;
}

LinhaSagres &LinhaSagres::valor(const fb::Value &valor)
{
    return this->valor(ValorEmCentavos(valor));
}

LinhaSagres &LinhaSagres::valor(const fb::Decimal &valor)
{
    return numerico(valor.rescaled(2).toString(u','), 16, CampoTce::VALOR);
}

LinhaSagres &LinhaSagres::lei(const QString &lei, const QString &campo)
{
    // LeiCompleta can throw before anything is appended, which leaves the line unchanged. The cut
    // to 8 drops the year's digits when the number has more than 4.
    return ajustado(LeiCompleta(lei, m_ctx.AnoExercicio), 8, campo, lei);
}

LinhaSagres &LinhaSagres::ato(const QString &numero, const QString &campo)
{
    return ajustado(AtoCompleto(numero, m_ctx.AnoExercicio), 8, campo, numero);
}

LinhaSagres &LinhaSagres::programatica(const QString &unidade, const QString &funcao, const QString &subfuncao,
                                       const QString &programa, const QString &projativ)
{
    // Each code's warnings go under its own name. When every code fits, the field is 5+2+3+4+4+6 =
    // 24 characters.
    return codigo(unidade, 5, CampoTce::UNIDADE).codigo(funcao, 2, CampoTce::FUNCAO)
        .codigo(subfuncao, 3, CampoTce::SUBFUNCAO).codigo(programa, 4, CampoTce::PROGRAMA)
        .codigo(projativ, 4, CampoTce::PROJATIV).zeros();
}

LinhaSagres &LinhaSagres::classificacao(const QString &categoria, const QString &grupo, const QString &modalidade,
                                        const QString &elemento)
{
    // No field names are passed here, so an excess in these fields is told without a name.
    return numerico(categoria, 1).numerico(grupo, 1).numerico(modalidade, 2).numerico(elemento, 2);
}

LinhaSagres &LinhaSagres::competencia()
{
    return acrescenta(m_ctx.COMPETENCIA);
}

LinhaSagres &LinhaSagres::zeros()
{
    return acrescenta(m_ctx.zeros);
}

LinhaSagres &LinhaSagres::literal(const QString &texto)
{
    return acrescenta(texto);
}

} // namespace sagres
