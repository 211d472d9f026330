// No event handler is only a shell::guarded call whose result it drops: a
// handler that needs nothing more than the report leaves the error to the
// central catch of the event dispatch, and one that goes on after a failed
// step says what the user sees then (platform/ui/dispatch.h).
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "support/sources.h"

namespace {

// The text with comments, string and character literals blanked out (their
// braces and parentheses do not count), lengths kept.
QString codeOnly(const QString& text) {
    QString out = text;
    enum { Code, Line, Block, Str, Chr } state = Code;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        const QChar next = i + 1 < out.size() ? out[i + 1] : QChar();
        switch (state) {
        case Code:
            if (c == '/' && next == '/') state = Line;
            else if (c == '/' && next == '*') state = Block;
            else if (c == '"') state = Str;
            else if (c == '\'') state = Chr;
            else continue;
            out[i] = ' ';
            break;
        case Line:
            if (c == '\n') state = Code;
            else out[i] = ' ';
            break;
        case Block:
            if (c == '*' && next == '/') {
                out[i] = out[i + 1] = ' ';
                ++i;
                state = Code;
            } else if (c != '\n') {
                out[i] = ' ';
            }
            break;
        case Str:
        case Chr:
            if (c == '\\') {
                out[i] = ' ';
                if (i + 1 < out.size()) out[++i] = ' ';
            } else {
                if (c == (state == Str ? '"' : '\'')) state = Code;
                out[i] = ' ';
            }
            break;
        }
    }
    return out;
}

// Where the bracket opening at `open` closes; -1 when it does not.
qsizetype closing(const QString& code, qsizetype open) {
    const QChar in = code[open], out = in == '(' ? ')' : '}';
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code[i] == in) ++depth;
        else if (code[i] == out && --depth == 0) return i;
    }
    return -1;
}

// The event handlers (Class::Control_Event, Class::Form_Load ...) of a source
// whose whole body is one guarded(...) statement, its result dropped.
QStringList onlyGuarded(const QString& source) {
    static const QRegularExpression handler(
        QStringLiteral(R"re(\bvoid\s+(\w+::[A-Za-z]\w*_[A-Z]\w*)\s*\([^()]*\)\s*(const\s*)?\{)re"));
    static const QRegularExpression call(QStringLiteral(R"re(^\s*(\(void\)\s*)?(shell::)?guarded\s*\()re"));
    const QString code = codeOnly(source);
    QStringList found;
    for (auto it = handler.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype open = m.capturedEnd() - 1;
        const qsizetype end = closing(code, open);
        if (end < 0) continue;
        const QString body = code.mid(open + 1, end - open - 1);
        const QRegularExpressionMatch c = call.match(body);
        if (!c.hasMatch()) continue;
        const qsizetype args = closing(body, c.capturedEnd() - 1);
        if (args < 0) continue;
        if (body.mid(args + 1).trimmed() == QLatin1String(";")) found << m.captured(1);
    }
    return found;
}

TEST(Guarded, FindsAHandlerThatOnlyWrapsGuarded) {
    const struct {
        const char* source;
        QStringList found;
    } cases[] = {
        // the fault, with and without the namespace, on one line or several
        {"void A::Text1_Change() { shell::guarded([this] { Refresh(); }); }", {"A::Text1_Change"}},
        {"void A::Form_Load() {\n    // opens the files\n    guarded([&] {\n        Db1 = open(\"a{.mdb\");\n"
         "        Fill(')');\n    });\n}\n",
         {"A::Form_Load"}},
        {"void A::Option1_Click(int index) { (void)shell::guarded([&] { Show(index); }); }", {"A::Option1_Click"}},
        // the near misses: the result tested, more work after it, a helper
        // that is no handler, the report left to the central catch
        {"void A::Text1_Change() { if (!shell::guarded([this] { Refresh(); })) DBGrid1->hide(); }", {}},
        {"void A::Form_Load() { shell::guarded([this] { Open(); }); Reset(); }", {}},
        {"void A::Form_Load() { const bool ok = shell::guarded([this] { Open(); }); if (!ok) Reset(); }", {}},
        {"void A::ShowLines() { shell::guarded([this] { Refresh(); }); }", {}},
        {"void A::Text1_Change() { Refresh(); }", {}},
        // a commented-out call is no call; a handler declared, not defined
        {"void A::Text1_Change() { /* shell::guarded([] {}); */ Refresh(); }", {}},
        {"void Text1_Change();\nvoid A::Text2_Change() { Refresh(); }", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(onlyGuarded(QString::fromUtf8(c.source)), c.found) << c.source;
}

TEST(Guarded, NoHandlerOnlyWrapsGuarded) {
    const QString root = testsupport::sourceRoot();
    if (root.isEmpty()) GTEST_SKIP() << "sources not found (ZENDARO_SOURCE_DIR)";
    QStringList found;
    const int files = testsupport::forEachSource(root, {"*.cpp"}, [&](const QString& rel, const QString& text) {
        for (const QString& h : onlyGuarded(text)) found << rel + ": " + h;
    });
    ASSERT_GT(files, 100) << "the sources were not read";
    EXPECT_TRUE(found.isEmpty()) << "handlers that only wrap shell::guarded (leave the error to the central catch, "
                                    "or say what the user sees when the step fails):\n"
                                 << found.join('\n').toStdString();
}

} // namespace
