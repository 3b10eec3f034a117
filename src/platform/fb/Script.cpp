/*
 * Splits an isql-style script into statements and runs them one by one on an attachment. Splitter
 * walks the text token by token, so a terminator inside quotes or comments never ends a statement,
 * and it switches terminator as soon as it hands out a SET TERM statement. runScript then skips
 * SET TERM and isql-only settings, maps COMMIT and ROLLBACK onto its open transaction, and starts
 * a transaction only when a statement needs one. It commits after each DDL statement and commits
 * whatever is still open at the end.
 */
#include "Script.h"

#include "Attachment.h"
#include "Error.h"
#include "Statement.h"
#include "Transaction.h"

#include <QRegularExpression>

#include <memory>

namespace fb {

namespace {

// One statement as handed out: its text with leading comments removed, and the 1-based line of its
// first token that is neither whitespace nor a comment.
struct ScriptStatement
{
    QString text;
    int line = 0;
};

// Splits a script into statements at the current terminator, which
// "SET TERM" changes; quotes and comments never end a statement.
class Splitter
{
public:
    explicit Splitter(const QString &script) : m_s(script) {}

    // Returns false only when nothing but blanks and comments is left; a run such as ";;" yields
    // no empty statement, because blank text is dropped and gathering starts over.
    bool next(ScriptStatement &out)
    {
        QString text;
        int startLine = 0;
        while (m_i < m_s.size()) {
            // The terminator is tested before each token, so a terminator of several characters
            // such as "^^" matches whole at any position outside quotes and comments.
            if (QStringView(m_s).mid(m_i).startsWith(m_term)) {
                m_i += m_term.size();
                if (!isBlank(text)) {
                    out = {withoutLeadingComments(text), startLine};
                    // Applied as soon as the statement is taken, so the next call already splits
                    // at the new terminator: after "SET TERM ^ ;" statements end with "^".
                    applySetTerm(out.text);
                    return true;
                }
                text.clear();
                continue;
            }
            const qsizetype from = m_i;
            skipToken();
            const QStringView token = QStringView(m_s).mid(from, m_i - from);
            // startLine stays 0 while only whitespace and comments have been read, and then holds
            // the line of the first real token.
            if (startLine == 0 && !token.trimmed().isEmpty() && !isComment(token))
                startLine = lineAt(from);
            text += token;
        }
        // Text after the last terminator still counts as a statement, so a final statement that
        // has no ";" is run too.
        if (!isBlank(text)) {
            out = {withoutLeadingComments(text), startLine};
            return true;
        }
        return false;
    }

    const QString &terminator() const { return m_term; }

private:
    static bool isComment(QStringView t) { return t.startsWith(u"--") || t.startsWith(u"/*"); }

    static bool isBlank(const QString &text)
    {
        // The block-comment match is non-greedy and may cross lines, so two comments never swallow
        // the text between them.
        static const QRegularExpression comments(QStringLiteral(R"(--[^\n]*|/\*.*?\*/)"),
                                                 QRegularExpression::DotMatchesEverythingOption);
        return QString(text).remove(comments).trimmed().isEmpty();
    }

    // Comments before a statement would hide "SET TERM" and the other
    // commands recognised by how the statement starts.
    static QString withoutLeadingComments(const QString &text)
    {
        QString t = text.trimmed();
        for (;;) {
            const bool line = t.startsWith(u"--");
            if (!line && !t.startsWith(u"/*"))
                return t;
            const qsizetype end = line ? t.indexOf(u'\n') : t.indexOf(u"*/");
            // An unclosed leading comment leaves an empty text.
            t = end < 0 ? QString() : t.mid(end + (line ? 1 : 2)).trimmed();
        }
    }

    // Counts the newlines before pos on every call; next calls it only once per statement.
    int lineAt(qsizetype pos) const { return int(QStringView(m_s).left(pos).count(u'\n')) + 1; }

    // Consumes one character, or a whole quoted text or comment.
    void skipToken()
    {
        const QChar c = m_s[m_i];
        // An unclosed quote or comment runs to the end of the script.
        auto skipTo = [this](QStringView end, qsizetype from) {
            const qsizetype at = m_s.indexOf(end, from);
            m_i = at < 0 ? m_s.size() : at + end.size();
        };
        // A doubled quote inside a string, as in 'it''s', is read as two quoted texts back to
        // back, which together still keep the terminator out. A line comment consumes its newline.
        if (c == u'\'' || c == u'"')
            skipTo(QStringView(&c, 1), m_i + 1);
        else if (QStringView(m_s).mid(m_i).startsWith(u"--"))
            skipTo(u"\n", m_i);
        else if (QStringView(m_s).mid(m_i).startsWith(u"/*"))
            skipTo(u"*/", m_i + 2);
        else
            ++m_i;
    }

    void applySetTerm(const QString &statement)
    {
        // Only a statement that is SET TERM followed by exactly one run of non-space characters
        // changes the terminator.
        static const QRegularExpression setTerm(QStringLiteral(R"(^SET\s+TERM\s+(\S+)\s*$)"),
                                                QRegularExpression::CaseInsensitiveOption);
        const auto m = setTerm.match(statement);
        if (m.hasMatch())
            m_term = m.captured(1);
    }

    const QString &m_s;
    qsizetype m_i = 0;
    QString m_term = QStringLiteral(";");
};

// The pattern is compiled on every call; ^ and $ refer to the whole statement, which the splitter
// has already trimmed.
bool matches(const QString &statement, const char *pattern)
{
    return QRegularExpression(QLatin1String(pattern), QRegularExpression::CaseInsensitiveOption)
        .match(statement).hasMatch();
}

} // namespace

void runScript(Attachment &attachment, const QString &script, const QString &scriptName)
{
    Splitter splitter(script);
    // Null while no statement has run since the last COMMIT, ROLLBACK or DDL.
    std::unique_ptr<Transaction> tx;
    ScriptStatement st;
    while (splitter.next(st)) {
        try {
            // The splitter has already acted on SET TERM, so it is not sent to the server.
            if (matches(st.text, R"(^SET\s+TERM\s)"))
                continue;
            // A COMMIT or ROLLBACK with no open transaction is accepted and does nothing.
            if (matches(st.text, R"(^COMMIT(\s+WORK)?$)")) {
                if (tx)
                    tx->commit();
                tx.reset();
                continue;
            }
            if (matches(st.text, R"(^ROLLBACK(\s+WORK)?$)")) {
                if (tx)
                    tx->rollback();
                tx.reset();
                continue;
            }
            // isql's own settings, settled by the attachment; SET GENERATOR
            // and SET STATISTICS are SQL and run.
            if (matches(st.text, R"(^SET\s+(SQL\s+DIALECT|NAMES|AUTODDL|AUTO|BAIL|BLOBDISPLAY|BLOB|COUNT|ECHO|)"
                                 R"(HEADING|LIST|PLAN|PLANONLY|ROWCOUNT|SQLDA_DISPLAY|STATS|TIME|WARNINGS|WNG)\b)"))
                continue;
            if (!tx)
                tx = std::make_unique<Transaction>(attachment);
            // Named parameters are off, so a ":" in the script text, such as ":variable" in a
            // procedure body, reaches the server unchanged.
            Statement statement(attachment, st.text, StatementOptions{.namedParameters = false});
            // Runs with no parameters in the script's transaction; the prepared statement is
            // destroyed at the end of each pass through the loop.
            statement.execute({}, tx.get());
            if (statement.isDdl()) {
                // As isql's autoddl: later statements may use what this one made.
                tx->commit();
                tx.reset();
            }
        } catch (const ScriptError &) {
            // Rethrown as it is, so the name and line are never added twice.
            throw;
        } catch (const Error &e) {
            // Any other failure, from preparing, running or committing, is wrapped with the line
            // where the statement starts.
            throw ScriptError(scriptName, st.line, e);
        }
    }
    // Statements run after the last COMMIT, ROLLBACK or DDL are committed here; an error earlier
    // in the script skips this commit.
    if (tx)
        tx->commit();
}

} // namespace fb
