// No event handler is only a shell::guarded call whose result it drops: a
// handler that needs nothing more than the report leaves the error to the
// central catch of the event dispatch, and one that goes on after a failed
// step says what the user sees then (platform/ui/dispatch.h).
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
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

// The binding helpers of the layout tables (click, lostFocus, headClick ...),
// read from the header that declares them, so that a new kind of binding is
// read here as soon as it exists.
const QStringList& bindingHelpers() {
    static const QStringList helpers = [] {
        QStringList out;
        const QString root = testsupport::sourceRoot();
        QFile f(root + "/src/platform/ui/layout.h");
        if (root.isEmpty() || !f.open(QIODevice::ReadOnly)) return out;
        static const QRegularExpression declared(QStringLiteral(R"re(\bHandler\s+([a-z]\w*)\s*\()re"));
        for (auto it = declared.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();) {
            const QString name = it.next().captured(1);
            if (!out.contains(name)) out << name;
        }
        return out;
    }();
    return helpers;
}

// The members a source's layout tables bind to an event, as Class::member:
// `click(&S::StartNewNote)` under `using S = XA_trsges;`, or
// `lostFocus(&XA_cltges::Txtcp_Check)`.
QSet<QString> boundHandlers(const QString& source, const QStringList& helpers) {
    QSet<QString> out;
    if (helpers.isEmpty()) return out;
    const QString code = codeOnly(source);
    static const QRegularExpression alias(QStringLiteral(R"re(\busing\s+(\w+)\s*=\s*([\w:]+)\s*;)re"));
    const QRegularExpression bound(QStringLiteral(R"re(\b(?:%1)\s*\(\s*&\s*(\w+)::(\w+))re").arg(helpers.join('|')));
    for (auto it = bound.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString cls = m.captured(1);
        // An alias stands for the class it last named before the binding.
        for (auto a = alias.globalMatch(code.left(m.capturedStart())); a.hasNext();) {
            const QRegularExpressionMatch am = a.next();
            if (am.captured(1) == m.captured(1)) cls = am.captured(2).section(QStringLiteral("::"), -1);
        }
        out << cls + QStringLiteral("::") + m.captured(2);
    }
    return out;
}

// The event handlers of a source whose whole body is one guarded(...)
// statement, its result dropped: those named Class::Control_Event
// (Class::Form_Load ...) and those a layout table binds under another name
// (`bound`, as Class::member).
QStringList onlyGuarded(const QString& source, const QSet<QString>& bound = {}) {
    static const QRegularExpression definition(
        QStringLiteral(R"re(\bvoid\s+(\w+::[A-Za-z]\w*)\s*\([^()]*\)\s*(const\s*)?\{)re"));
    static const QRegularExpression eventName(QStringLiteral(R"re(::[A-Za-z]\w*_[A-Z]\w*$)re"));
    static const QRegularExpression call(QStringLiteral(R"re(^\s*(\(void\)\s*)?(shell::)?guarded\s*\()re"));
    const QString code = codeOnly(source);
    QStringList found;
    for (auto it = definition.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1);
        if (!eventName.match(name).hasMatch() && !bound.contains(name)) continue;
        const qsizetype open = m.capturedEnd() - 1;
        const qsizetype end = closing(code, open);
        if (end < 0) continue;
        const QString body = code.mid(open + 1, end - open - 1);
        const QRegularExpressionMatch c = call.match(body);
        if (!c.hasMatch()) continue;
        const qsizetype args = closing(body, c.capturedEnd() - 1);
        if (args < 0) continue;
        if (body.mid(args + 1).trimmed() == QLatin1String(";")) found << name;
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

// A layout table's binding names its handler, under the table's alias of the
// screen's class or the class itself.
TEST(Guarded, ReadsTheHandlersALayoutTableBinds) {
    ASSERT_FALSE(bindingHelpers().isEmpty()) << "the binding helpers were not read";
    for (const char* h : {"click", "lostFocus", "change", "dblClick", "headClick", "keyPress"})
        EXPECT_TRUE(bindingHelpers().contains(h)) << h;
    const QString table = "void A::buildControls() {\n    using S = A;\n"
                          "    {\"cmdajout1\", click(&S::StartNewNote)},\n"
                          "    {\"Txtcp\", {lostFocus(&B::CheckPostcode), change(&S::Txtcp_Change)}},\n"
                          "    {\"DBGrid3\", headClick(&S::SortList)},\n}\n";
    EXPECT_EQ(boundHandlers(table, bindingHelpers()),
              (QSet<QString>{"A::StartNewNote", "B::CheckPostcode", "A::Txtcp_Change", "A::SortList"}));
    const QSet<QString> bound = boundHandlers(table, bindingHelpers());
    const struct {
        const char* source;
        QStringList found;
    } cases[] = {
        {"void A::StartNewNote() { guarded([this] { Open(); }); }", {"A::StartNewNote"}},
        {"void A::SortList(int c) { (void)shell::guarded([&] { Sort(c); }); }", {"A::SortList"}},
        {"void B::CheckPostcode() { shell::guarded([this] { Check(); }); }", {"B::CheckPostcode"}},
        // the same body under a member no table binds, or of another class
        {"void A::OpenFiles() { guarded([this] { Open(); }); }", {}},
        {"void C::StartNewNote() { guarded([this] { Open(); }); }", {}},
        // a bound handler that says what happens when the step fails
        {"void A::StartNewNote() { if (!guarded([this] { Open(); })) ShowList(); }", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(onlyGuarded(QString::fromUtf8(c.source), bound), c.found) << c.source;
}

TEST(Guarded, NoHandlerOnlyWrapsGuarded) {
    const QString root = testsupport::sourceRoot();
    if (root.isEmpty()) GTEST_SKIP() << "sources not found (ZENDARO_SOURCE_DIR)";
    // The handlers the layout tables bind, in whatever file the table is.
    QSet<QString> bound;
    std::vector<std::pair<QString, QString>> sources;
    const int files = testsupport::forEachSource(root, {"*.cpp"}, [&](const QString& rel, const QString& text) {
        bound.unite(boundHandlers(text, bindingHelpers()));
        sources.emplace_back(rel, text);
    });
    ASSERT_GT(files, 100) << "the sources were not read";
    ASSERT_GT(bound.size(), 500) << "the layout tables' bindings were not read";
    QStringList found;
    for (const auto& [rel, text] : sources)
        for (const QString& h : onlyGuarded(text, bound)) found << rel + ": " + h;
    EXPECT_TRUE(found.isEmpty()) << "handlers that only wrap shell::guarded (leave the error to the central catch, "
                                    "or say what the user sees when the step fails):\n"
                                 << found.join('\n').toStdString();
}

} // namespace
