// The xBase expression compiler and evaluator. Text values are the table's code-page bytes;
// index keys are appended straight into a buffer without a QString per field.

#include "platform/xbase/expression.h"

#include "platform/xbase/error.h"
#include "platform/xbase/record.h"
#include "platform/xbase/tabledata.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace xbase {

namespace {

using Type = Expression::Type;

// Node kinds of the compiled tree: Field, Text, Number and Logic are leaves; Concat and ConcatTrim
// join texts; Add to Neg do arithmetic; Compare, And, Or and Not give logicals; Call runs one
// entry of Fn over its args.
enum class Kind {
    Field, Text, Number, Logic, Concat, ConcatTrim, Add, Sub, Mul, Div, Neg, Compare, And, Or, Not, Call
};

// Comparison operators. Eq, Ne and Contains treat text differently from the ordered ones (see
// logic()). ExactEq comes from "==", and Ne comes from "<>", "#" or "!=".
enum class Cmp { Eq, ExactEq, Ne, Lt, Le, Gt, Ge, Contains };

enum class Fn {
    Upper, Lower, Trim, LTrim, AllTrim, Str, Val, Dtos, Dtoc, Ctod, Substr, Left, Right, Space, Len,
    Recno, Deleted, Iif, Date
};

struct FnInfo
{
    const char* name;
    Fn fn;
    int minArgs, maxArgs;
};

// Function table searched in order by parseCall. An abbreviation matches the first entry it
// prefixes, so the order decides ties. RTRIM is a second name for Fn::Trim, and min/max bound the
// argument count.
constexpr FnInfo kFunctions[] = {
    {"UPPER", Fn::Upper, 1, 1},   {"LOWER", Fn::Lower, 1, 1},     {"TRIM", Fn::Trim, 1, 1},
    {"RTRIM", Fn::Trim, 1, 1},    {"LTRIM", Fn::LTrim, 1, 1},     {"ALLTRIM", Fn::AllTrim, 1, 1},
    {"STR", Fn::Str, 1, 3},       {"VAL", Fn::Val, 1, 1},         {"DTOS", Fn::Dtos, 1, 1},
    {"DTOC", Fn::Dtoc, 1, 1},     {"CTOD", Fn::Ctod, 1, 1},       {"SUBSTR", Fn::Substr, 2, 3},
    {"LEFT", Fn::Left, 2, 2},     {"RIGHT", Fn::Right, 2, 2},     {"SPACE", Fn::Space, 1, 1},
    {"LEN", Fn::Len, 1, 1},       {"RECNO", Fn::Recno, 0, 0},     {"DELETED", Fn::Deleted, 0, 0},
    {"IIF", Fn::Iif, 3, 3},       {"DATE", Fn::Date, 0, 0},
};

// One node of the tree held in Impl::nodes. Nodes refer to each other by index, never by pointer.
// A node's type and width are fixed when it is parsed, and width is the greatest number of bytes
// str() can give for it.
struct Node
{
    explicit Node(Kind k) : kind(k) {}
    Kind kind;
    Type type = Type::Character;
    int width = 0;
    // Indices in Impl::nodes of the first and second operand, -1 when unused. Children are always
    // added before their parent, so they have lower indices.
    int a = -1, b = -1;
    // Indices of a call's arguments in call order.
    std::vector<int> args;
    // Field
    int offset = 0;
    char fieldType = 'C';
    // Literals
    double number = 0;
    QByteArray text;
    bool logic = false;
    // True for literals and for a negated literal. parseCall reads number from such nodes to fix
    // widths and counts when compiling.
    bool constant = false;
    Cmp cmp = Cmp::Eq;
    Fn fn = Fn::Upper;
};

// Evaluation context. buf may be null when there is no record; fields then read as blanks, 0 or
// false. recNo is what RECNO() returns.
struct Ctx
{
    const char* buf;
    quint32 recNo;
};

// One step of a key made straight from the record bytes. Marks push a position in the key on a
// small stack; the trims and the blank moving of text "-" pop it.
struct KeyStep
{
    // Mark pushes the key's current length. MoveBlanks pops it, chops the trailing blanks written
    // since then and pushes their count. PutBlanks pops that count and appends as many blanks.
    // TrimLeft and TrimRight each pop one mark and trim from there.
    enum Code : quint8 { Copy, CopyUpper, Literal, Mark, MoveBlanks, PutBlanks, TrimRight, TrimLeft };
    Code code;
    int offset = 0;   // in the record (Copy), in the literals (Literal)
    int width = 0;
};

// Deepest mark stack a direct key may use. Plans that would go deeper are dropped at compile time
// and keys fall back to the general evaluator.
constexpr int kKeyStackDepth = 16;

// Bounds that keep a hostile expression from exhausting the stack or memory: no record is
// longer than 65535 bytes, and dBASE allows widths and decimals up to 255.
constexpr int kMaxNodes = 1000;
// Limit on nested .NOT., signs, parentheses and calls, checked by Parser::Nest.
constexpr int kMaxNesting = 64;
constexpr int kMaxTextWidth = 65535;
constexpr int kMaxNumberWidth = 255;

// A double as an integer within [lo, hi]: NaN counts as lo, values outside are cut to the ends
// (a plain conversion of a value that does not fit is undefined).
qint64 clampToRange(double v, qint64 lo, qint64 hi)
{
    // Examples: clampToRange(1e300, 0, 65535) gives 65535, clampToRange(-4.7, 0, 65535) gives 0,
    // and clampToRange(3.9, 0, 65535) gives 3, since the cast truncates.
    if (std::isnan(v) || v <= double(lo))
        return lo;
    if (v >= double(hi))
        return hi;
    return qint64(v);
}

// Checks a double before it is cast to int, so widths and decimals out of range are rejected
// rather than converted.
bool inRange(double v, int lo, int hi)
{
    return v >= lo && v <= hi;   // false for NaN
}

} // namespace

// Compiled state of an expression. Parser fills nodes and root; the evaluators str(), num() and
// logic() then recurse over the nodes by index. width is the fixed byte length of every key the
// expression makes.
struct Expression::Impl
{
    QString source;
    std::vector<Node> nodes;
    int root = -1;
    // Not owned: the CodePage given to compile() must stay alive as long as this expression is
    // evaluated.
    const CodePage* codePage = nullptr;
    int width = 0;
    // The direct key (see Expression::writeKey); empty when the general evaluator makes keys.
    std::vector<KeyStep> keySteps;
    QByteArray keyLiterals;

    bool planKey(int n, bool upper, int& length, int& depth, int level);
    // Writes exactly width bytes into out, so out must have room for them; buf must not be null.
    void runKey(const char* buf, char* out) const;

    // Appends to out instead of returning. Concatenations then build in one buffer, and callers
    // that record out's size first can trim or case-convert only their own operand's bytes.
    void str(int n, const Ctx& c, QByteArray& out) const;
    double num(int n, const Ctx& c) const;
    bool logic(int n, const Ctx& c) const;
    QByteArray strValue(int n, const Ctx& c) const
    {
        QByteArray out;
        str(n, c, out);
        return out;
    }
};

namespace {

// ---------------------------------------------------------------------------------------
// Parsing

struct Token
{
    // Dot is a word between dots such as .T. or .AND.; Op is a one- or two-character operator.
    enum Kind { End, Ident, Number, String, Op, Dot } kind = End;
    QString text;   // identifier (upper case), operator, dot word (upper case)
    QString value;  // string literal contents
    double number = 0;
    int pos = 0;
};

// Recursive-descent parser, from lowest to highest precedence: .OR., .AND., .NOT., one comparison,
// + and -, * and /, unary sign, then primaries. Each node's type is checked as it is built, so
// type errors surface as an Error from compile(), not at evaluation.
class Parser
{
public:
    Parser(const QString& src, const FieldList& fields, const CodePage& cp, Expression::Impl& impl)
        : m_src(src), m_fields(fields), m_cp(cp), m_impl(impl)
    {
        // Field offsets start at 1 and run in field order, each advanced by the previous field's
        // width. With widths 10 and 8, the fields sit at offsets 1 and 11.
        int offset = 1;
        for (const FieldDef& f : fields) {
            m_offsets.push_back(offset);
            offset += f.width;
        }
        // Loads the first token, which every parse step reads through m_tok.
        advance();
    }

    // After one whole expression only the end may follow. "a = b = c" takes one comparison, and
    // the parse then fails at the second "=".
    int parse()
    {
        const int n = parseOr();
        if (m_tok.kind != Token::End)
            fail(QStringLiteral("unexpected \"%1\"").arg(m_tok.text.isEmpty() ? m_tok.value : m_tok.text));
        return n;
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        throw Error(QStringLiteral("Expression \"%1\": %2").arg(m_src, what));
    }

    // Past the end this yields a null QChar, which matches none of the characters tested against
    // it.
    QChar peek(int k = 0) const { return m_i + k < m_src.size() ? m_src[m_i + k] : QChar(); }

    void advance()
    {
        while (m_i < m_src.size() && m_src[m_i].isSpace())
            ++m_i;
        m_tok = Token();
        m_tok.pos = m_i;
        if (m_i >= m_src.size())
            return;
        const QChar c = m_src[m_i];
        // Identifiers are upper-cased here; field names are later compared without regard to case.
        if (c.isLetter() || c == QLatin1Char('_')) {
            int j = m_i;
            while (j < m_src.size() && (m_src[j].isLetterOrNumber() || m_src[j] == QLatin1Char('_')))
                ++j;
            m_tok.kind = Token::Ident;
            m_tok.text = m_src.mid(m_i, j - m_i).toUpper();
            m_i = j;
            // alias->field: the alias is ignored
            if (peek() == QLatin1Char('-') && peek(1) == QLatin1Char('>')) {
                m_i += 2;
                advance();
                if (m_tok.kind != Token::Ident)
                    fail(QStringLiteral("a field name must follow \"->\""));
            }
            return;
        }
        if (c.isDigit() || (c == QLatin1Char('.') && peek(1).isDigit())) {
            int j = m_i;
            while (j < m_src.size() && (m_src[j].isDigit() || m_src[j] == QLatin1Char('.')))
                ++j;
            bool ok = false;
            m_tok.kind = Token::Number;
            m_tok.text = m_src.mid(m_i, j - m_i);
            m_tok.number = m_tok.text.toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("bad number \"%1\"").arg(m_tok.text));
            m_i = j;
            return;
        }
        // Text may be delimited by ', " or [ ]. There is no escape: the text ends at the first
        // closing character, so a text cannot contain its own delimiter.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const int end = m_src.indexOf(close, m_i + 1);
            if (end < 0)
                fail(QStringLiteral("a text is not closed"));
            m_tok.kind = Token::String;
            m_tok.value = m_src.mid(m_i + 1, end - m_i - 1);
            m_i = end + 1;
            return;
        }
        // A dot word needs at least one letter between two dots. ".T." gives Dot with text "T",
        // while a lone "." or ".." fails.
        if (c == QLatin1Char('.')) {
            int j = m_i + 1;
            while (j < m_src.size() && m_src[j].isLetter())
                ++j;
            if (j < m_src.size() && m_src[j] == QLatin1Char('.') && j > m_i + 1) {
                m_tok.kind = Token::Dot;
                m_tok.text = m_src.mid(m_i + 1, j - m_i - 1).toUpper();
                m_i = j + 1;
                return;
            }
            fail(QStringLiteral("unexpected \".\""));
        }
        // Two-character operators are tried first, so "<=" or "!=" is never split into "<" or "!"
        // and a following "=".
        static const char* const twoChar[] = {"==", "<>", "<=", ">=", "!=", "**"};
        for (const char* op : twoChar) {
            if (c == QLatin1Char(op[0]) && peek(1) == QLatin1Char(op[1])) {
                m_tok.kind = Token::Op;
                m_tok.text = QLatin1String(op);
                m_i += 2;
                return;
            }
        }
        if (QStringLiteral("+-*/()=<>#$,!").contains(c)) {
            m_tok.kind = Token::Op;
            m_tok.text = QString(c);
            ++m_i;
            return;
        }
        fail(QStringLiteral("unexpected \"%1\"").arg(c));
    }

    bool isOp(const char* op) const { return m_tok.kind == Token::Op && m_tok.text == QLatin1String(op); }
    bool isDot(const char* w) const { return m_tok.kind == Token::Dot && m_tok.text == QLatin1String(w); }
    void expect(const char* op)
    {
        if (!isOp(op))
            fail(QStringLiteral("\"%1\" expected").arg(QLatin1String(op)));
        advance();
    }

    // Each node passes through here, so the node count and the text width limit hold for the whole
    // tree.
    int add(Node n)
    {
        if (m_impl.nodes.size() >= size_t(kMaxNodes))
            fail(QStringLiteral("the expression is too long"));
        if (n.width > kMaxTextWidth)
            fail(QStringLiteral("the value would be longer than %1 characters").arg(kMaxTextWidth));
        m_impl.nodes.push_back(std::move(n));
        return int(m_impl.nodes.size() - 1);
    }
    // The returned reference dangles once add() grows the vector. That is why results of add() are
    // re-read by index, as in parseCompare.
    const Node& node(int i) const { return m_impl.nodes[size_t(i)]; }

    static const char* typeName(Type t)
    {
        switch (t) {
        case Type::Character: return "text";
        case Type::Numeric: return "number";
        case Type::Date: return "date";
        case Type::Logical: return "logical";
        }
        return "?";
    }

    void requireType(int n, Type t, const char* where) const
    {
        if (node(n).type != t)
            fail(QStringLiteral("%1 needs a %2, not a %3").arg(QLatin1String(where), QLatin1String(typeName(t)),
                                                              QLatin1String(typeName(node(n).type))));
    }

    int addBinary(Kind kind, Type type, int width, int a, int b)
    {
        Node n{kind};
        n.type = type;
        n.width = width;
        n.a = a;
        n.b = b;
        return add(n);
    }

    // left .WORD. right .WORD. ... on logical operands, each parsed by operand.
    int parseJoined(const char* word, const char* where, Kind kind, int (Parser::*operand)())
    {
        int left = (this->*operand)();
        while (isDot(word)) {
            advance();
            const int right = (this->*operand)();
            requireType(left, Type::Logical, where);
            requireType(right, Type::Logical, where);
            left = addBinary(kind, Type::Logical, 1, left, right);
        }
        return left;
    }

    int parseOr() { return parseJoined("OR", ".OR.", Kind::Or, &Parser::parseAnd); }
    int parseAnd() { return parseJoined("AND", ".AND.", Kind::And, &Parser::parseNot); }

    // Counts the levels of nesting while a nested part is parsed.
    struct Nest
    {
        explicit Nest(const Parser& p) : parser(p)
        {
            if (++parser.m_depth > kMaxNesting)
                parser.fail(QStringLiteral("the expression is nested too deeply"));
        }
        ~Nest() { --parser.m_depth; }
        const Parser& parser;
    };

    int parseNot()
    {
        // "!" is also a negation here. "!=" never arrives as "!", because the tokenizer takes
        // two-character operators first.
        if (isDot("NOT") || isOp("!")) {
            const Nest nest(*this);
            advance();
            const int inner = parseNot();
            requireType(inner, Type::Logical, ".NOT.");
            return addBinary(Kind::Not, Type::Logical, 1, inner, -1);
        }
        return parseCompare();
    }

    // Allows at most one comparison, whose sides must have the same type. "$" is also limited to
    // text on the left, and so on both sides.
    int parseCompare()
    {
        const int left = parseAdditive();
        struct OpMap { const char* op; Cmp cmp; };
        static const OpMap ops[] = {{"==", Cmp::ExactEq}, {"=", Cmp::Eq}, {"<>", Cmp::Ne}, {"#", Cmp::Ne},
                                    {"!=", Cmp::Ne}, {"<=", Cmp::Le}, {">=", Cmp::Ge}, {"<", Cmp::Lt},
                                    {">", Cmp::Gt}, {"$", Cmp::Contains}};
        for (const OpMap& o : ops) {
            if (isOp(o.op)) {
                advance();
                const int right = parseAdditive();
                if (node(left).type != node(right).type)
                    fail(QStringLiteral("cannot compare a %1 with a %2").arg(QLatin1String(typeName(node(left).type)),
                                                                            QLatin1String(typeName(node(right).type))));
                if (o.cmp == Cmp::Contains)
                    requireType(left, Type::Character, "$");
                const int n = addBinary(Kind::Compare, Type::Logical, 1, left, right);
                m_impl.nodes[size_t(n)].cmp = o.cmp;
                return n;
            }
        }
        return left;
    }

    int parseAdditive()
    {
        int left = parseMultiplicative();
        while (isOp("+") || isOp("-")) {
            const bool plus = isOp("+");
            advance();
            const int right = parseMultiplicative();
            const Type lt = node(left).type, rt = node(right).type;
            // Text + text is a Concat with the summed width. Text - text is a ConcatTrim, which
            // moves the left side's trailing blanks to the end and keeps that same width. Numbers
            // give 8-wide Add or Sub, and any other mix fails.
            if (lt == Type::Character && rt == Type::Character)
                left = addBinary(plus ? Kind::Concat : Kind::ConcatTrim, Type::Character,
                                 node(left).width + node(right).width, left, right);
            else if (lt == Type::Numeric && rt == Type::Numeric)
                left = addBinary(plus ? Kind::Add : Kind::Sub, Type::Numeric, 8, left, right);
            else
                fail(QStringLiteral("\"%1\" cannot join a %2 and a %3").arg(QLatin1String(plus ? "+" : "-"),
                                                                           QLatin1String(typeName(lt)),
                                                                           QLatin1String(typeName(rt))));
        }
        return left;
    }

    int parseMultiplicative()
    {
        int left = parseUnary();
        while (isOp("*") || isOp("/")) {
            const bool mul = isOp("*");
            advance();
            const int right = parseUnary();
            requireType(left, Type::Numeric, mul ? "*" : "/");
            requireType(right, Type::Numeric, mul ? "*" : "/");
            left = addBinary(mul ? Kind::Mul : Kind::Div, Type::Numeric, 8, left, right);
        }
        return left;
    }

    // Unary plus returns its operand unchanged. Minus folds a constant, so "-3" stays a constant
    // -3 and STR(x, -3) is rejected when compiling.
    int parseUnary()
    {
        if (isOp("-") || isOp("+")) {
            const Nest nest(*this);
            const bool neg = isOp("-");
            advance();
            const int inner = parseUnary();
            requireType(inner, Type::Numeric, neg ? "-" : "+");
            if (!neg)
                return inner;
            Node n{Kind::Neg};
            n.type = Type::Numeric;
            n.width = 8;
            n.a = inner;
            n.constant = node(inner).constant;
            n.number = -node(inner).number;
            return add(n);
        }
        return parsePrimary();
    }

    int parsePrimary()
    {
        if (isOp("(")) {
            const Nest nest(*this);
            advance();
            const int inner = parseOr();
            expect(")");
            return inner;
        }
        if (m_tok.kind == Token::Number) {
            Node n{Kind::Number};
            n.type = Type::Numeric;
            n.width = 8;
            n.number = m_tok.number;
            n.constant = true;
            advance();
            return add(n);
        }
        if (m_tok.kind == Token::String) {
            Node n{Kind::Text};
            n.type = Type::Character;
            // Literal text is encoded with the table's code page at compile time. Its width is the
            // encoded byte count, not the character count.
            n.text = m_cp.encode(m_tok.value);
            n.width = int(n.text.size());
            n.constant = true;
            advance();
            return add(n);
        }
        if (m_tok.kind == Token::Dot) {
            const QString w = m_tok.text;
            // .T. and .Y. are true; .F. and .N. are false.
            if (w == QLatin1String("T") || w == QLatin1String("F") || w == QLatin1String("Y") || w == QLatin1String("N")) {
                Node n{Kind::Logic};
                n.type = Type::Logical;
                n.width = 1;
                n.logic = w == QLatin1String("T") || w == QLatin1String("Y");
                n.constant = true;
                advance();
                return add(n);
            }
            fail(QStringLiteral("unexpected \".%1.\"").arg(w));
        }
        if (m_tok.kind == Token::Ident) {
            const QString name = m_tok.text;
            advance();
            // An identifier followed by "(" is always a call, even when a field has the same name.
            if (isOp("("))
                return parseCall(name);
            // Field names are matched without regard to case, and the first field with the name
            // wins.
            for (int i = 0; i < m_fields.size(); ++i) {
                const FieldDef& f = m_fields[i];
                if (f.name.compare(name, Qt::CaseInsensitive) != 0)
                    continue;
                Node n{Kind::Field};
                n.offset = m_offsets[size_t(i)];
                n.fieldType = f.type;
                n.width = f.width;
                switch (f.type) {
                case 'N': case 'F': n.type = Type::Numeric; break;
                case 'D': n.type = Type::Date; n.width = std::min(f.width, 8); break;   // never past a narrow field
                case 'L': n.type = Type::Logical; break;
                default: n.type = Type::Character; break;
                }
                return add(n);
            }
            fail(QStringLiteral("unknown field \"%1\"").arg(name.toLower()));
        }
        if (m_tok.kind == Token::End)
            fail(QStringLiteral("the expression ends too early"));
        fail(QStringLiteral("unexpected \"%1\"").arg(m_tok.text));
    }

    // Accepts the full name or an abbreviation of at least four letters matched against the table
    // in order. For example, "SUBS" finds SUBSTR and "ALLT" finds ALLTRIM.
    int parseCall(const QString& name)
    {
        const FnInfo* info = nullptr;
        for (const FnInfo& f : kFunctions) {
            const QLatin1String full(f.name);
            if (name == full || (name.size() >= 4 && full.startsWith(name))) {
                info = &f;
                break;
            }
        }
        if (!info)
            fail(QStringLiteral("unknown function %1()").arg(name.toLower()));
        expect("(");
        const Nest nest(*this);
        std::vector<int> args;
        if (!isOp(")")) {
            args.push_back(parseOr());
            while (isOp(",")) {
                advance();
                args.push_back(parseOr());
            }
        }
        expect(")");
        const QString fname = QString::fromLatin1(info->name).toLower() + QLatin1String("()");
        if (int(args.size()) < info->minArgs || int(args.size()) > info->maxArgs)
            fail(QStringLiteral("%1 takes %2 argument(s)").arg(fname).arg(info->minArgs == info->maxArgs
                                                                              ? QString::number(info->minArgs)
                                                                              : QStringLiteral("%1 to %2").arg(info->minArgs).arg(info->maxArgs)));
        // The UTF-8 bytes are held in fnameUtf8 so that where stays valid for the rest of the
        // call.
        const QByteArray fnameUtf8 = fname.toUtf8();
        const char* where = fnameUtf8.constData();
        // Gives a constant argument as an int cut to ±65535, or fallback when the argument is
        // computed at run time.
        auto constInt = [&](int i, int fallback) {
            const Node& a = node(args[size_t(i)]);
            return a.constant ? int(clampToRange(a.number, -kMaxTextWidth, kMaxTextWidth)) : fallback;
        };
        // A constant width or count must lie in [lo, hi]; the value of a field is checked when used.
        auto constCount = [&](int i, int fallback, int lo, int hi, const char* what) {
            const Node& a = node(args[size_t(i)]);
            if (!a.constant)
                return fallback;
            if (!inRange(a.number, lo, hi))
                fail(QStringLiteral("%1: the %2 %3 is outside %4 to %5")
                         .arg(fname, QLatin1String(what), QString::number(a.number, 'g', 6))
                         .arg(lo)
                         .arg(hi));
            return int(a.number);
        };
        Node n{Kind::Call};
        n.fn = info->fn;
        n.args = args;
        switch (info->fn) {
        case Fn::Upper: case Fn::Lower: case Fn::Trim: case Fn::LTrim: case Fn::AllTrim:
            requireType(args[0], Type::Character, where);
            n.type = Type::Character;
            n.width = node(args[0]).width;
            break;
        case Fn::Str:
            requireType(args[0], Type::Numeric, where);
            for (size_t i = 1; i < args.size(); ++i)
                requireType(args[i], Type::Numeric, where);
            n.type = Type::Character;
            // STR's width is the constant second argument, or 10 when it is missing; a computed
            // width also counts as 10 here. Constant decimals are range-checked but do not change
            // the width.
            n.width = args.size() > 1 ? constCount(1, 10, 0, kMaxNumberWidth, "width") : 10;
            if (args.size() > 2)
                constCount(2, 0, 0, kMaxNumberWidth, "number of decimals");
            break;
        case Fn::Val:
            requireType(args[0], Type::Character, where);
            n.type = Type::Numeric;
            n.width = 8;
            break;
        case Fn::Dtos: case Fn::Dtoc:
            requireType(args[0], Type::Date, where);
            n.type = Type::Character;
            n.width = info->fn == Fn::Dtos ? 8 : 10;
            break;
        case Fn::Ctod:
            requireType(args[0], Type::Character, where);
            n.type = Type::Date;
            n.width = 8;
            break;
        case Fn::Substr: {
            requireType(args[0], Type::Character, where);
            requireType(args[1], Type::Numeric, where);
            n.type = Type::Character;
            const int start = constInt(1, 1);
            // The width is what is left from the start on. SUBSTR(f, 3, 4) on a 10-wide f gives 10
            // - 3 + 1 = 8, then min(8, 4) = 4. A computed start counts as 1 and leaves the full
            // width of f.
            n.width = std::max(0, node(args[0]).width - std::max(start, 1) + 1);
            if (args.size() > 2) {
                requireType(args[2], Type::Numeric, where);
                n.width = std::min(n.width, std::max(0, constInt(2, n.width)));
            }
            break;
        }
        case Fn::Left: case Fn::Right:
            requireType(args[0], Type::Character, where);
            requireType(args[1], Type::Numeric, where);
            n.type = Type::Character;
            // LEFT(name, 3) on a 20-wide name is 3 wide. A computed count, or one over 20, gives
            // 20.
            n.width = std::clamp(constInt(1, node(args[0]).width), 0, node(args[0]).width);
            break;
        case Fn::Space:
            requireType(args[0], Type::Numeric, where);
            n.type = Type::Character;
            // Only a constant count gives SPACE a width; a computed count leaves the width at 0.
            n.width = constCount(0, 0, 0, kMaxTextWidth, "count");
            break;
        case Fn::Len:
            requireType(args[0], Type::Character, where);
            n.type = Type::Numeric;
            n.width = 8;
            break;
        case Fn::Recno:
            n.type = Type::Numeric;
            n.width = 8;
            break;
        case Fn::Deleted:
            n.type = Type::Logical;
            n.width = 1;
            break;
        case Fn::Date:
            n.type = Type::Date;
            n.width = 8;
            break;
        case Fn::Iif:
            requireType(args[0], Type::Logical, where);
            if (node(args[1]).type != node(args[2]).type)
                fail(QStringLiteral("iif() needs two values of one type"));
            n.type = node(args[1]).type;
            // IIF's width is the wider branch, so a fixed-width key has room for either result.
            n.width = std::max(node(args[1]).width, node(args[2]).width);
            break;
        }
        return add(n);
    }

    // References into compile()'s arguments; the Parser lives only inside that call.
    const QString& m_src;
    const FieldList& m_fields;
    const CodePage& m_cp;
    Expression::Impl& m_impl;
    std::vector<int> m_offsets;
    Token m_tok;
    int m_i = 0;
    // Mutable so that Nest, which holds a const Parser, can count depth and call the const fail().
    mutable int m_depth = 0;
};

// ---------------------------------------------------------------------------------------
// Evaluation helpers

void appendBlanks(QByteArray& out, qsizetype n)
{
    // Counts of zero or less append nothing, so negative results of subtractions need no check.
    if (n > 0)
        out.append(n, ' ');
}

// Dates are handled as their 8 stored characters, YYYYMMDD.
QByteArray dateBytes(const QDate& d)
{
    // An invalid date becomes 8 blanks, the same bytes as a blank date field.
    if (!d.isValid())
        return QByteArray(8, ' ');
    return QByteArray::number(d.year()).rightJustified(4, '0') + QByteArray::number(d.month()).rightJustified(2, '0')
        + QByteArray::number(d.day()).rightJustified(2, '0');
}

// Order-preserving bytes of a double.
void appendNumericKey(double v, QByteArray& out)
{
    if (v == 0)
        v = 0;   // no negative zero
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    // Positive doubles get the sign bit set; negative ones have all bits inverted. Big-endian
    // bytes then sort like the numbers: -1.0 gives 0x400F..., 0 gives 0x8000... and 1.0 gives
    // 0xBFF0....
    bits = (bits & 0x8000000000000000ULL) ? ~bits : (bits | 0x8000000000000000ULL);
    for (int i = 7; i >= 0; --i)
        out.append(char((bits >> (8 * i)) & 0xFF));
}

// The shorter side counts as blank-padded, so "AB" and "AB " compare equal. Bytes compare as
// unsigned values.
int compareBlankPadded(const QByteArray& a, const QByteArray& b)
{
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char ca = i < a.size() ? static_cast<unsigned char>(a[i]) : ' ';
        const unsigned char cb = i < b.size() ? static_cast<unsigned char>(b[i]) : ' ';
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return 0;
}

} // namespace

void Expression::Impl::str(int i, const Ctx& c, QByteArray& out) const
{
    const Node& n = nodes[size_t(i)];
    switch (n.kind) {
    case Kind::Field:
        // With no record, a field gives blanks of its width.
        if (c.buf)
            out.append(c.buf + n.offset, n.width);
        else
            appendBlanks(out, n.width);
        return;
    case Kind::Text:
        out.append(n.text);
        return;
    case Kind::Concat:
        str(n.a, c, out);
        str(n.b, c, out);
        return;
    case Kind::ConcatTrim: {
        // Only the left operand's own trailing blanks move, not those of text before it.
        const qsizetype from = out.size();
        str(n.a, c, out);
        qsizetype blanks = 0;
        while (from + blanks < out.size() && out[out.size() - 1 - blanks] == ' ')
            ++blanks;
        out.chop(blanks);
        str(n.b, c, out);
        appendBlanks(out, blanks);
        return;
    }
    case Kind::Call:
        break;
    default:
        // Non-text nodes asked for text give blanks: 8 for a date, the node's width otherwise.
        if (n.type == Type::Date) {
            out.append(QByteArray(8, ' '));
            return;
        }
        out.append(QByteArray(n.width, ' '));
        return;
    }
    const auto arg = [&](size_t k) { return n.args[k]; };
    switch (n.fn) {
    case Fn::Upper:
    case Fn::Lower: {
        const qsizetype from = out.size();
        str(arg(0), c, out);
        char* p = out.data();
        // Upper case maps each byte through the code page's table. Lower case decodes each byte,
        // lowers it and re-encodes it; an encode result of '?' is taken as no match on the page,
        // and the byte is kept.
        if (n.fn == Fn::Upper) {
            const auto& table = codePage->upperTable();
            for (qsizetype k = from; k < out.size(); ++k)
                p[k] = char(table[static_cast<unsigned char>(p[k])]);
        } else {
            for (qsizetype k = from; k < out.size(); ++k) {
                const QChar ch = codePage->decode(static_cast<unsigned char>(p[k]));
                const QChar lower = ch.toLower();
                if (lower != ch) {
                    const unsigned char e = codePage->encode(lower);
                    if (e != '?')
                        p[k] = char(e);
                }
            }
        }
        return;
    }
    case Fn::Trim: {
        const qsizetype from = out.size();
        str(arg(0), c, out);
        qsizetype end = out.size();
        while (end > from && out[end - 1] == ' ')
            --end;
        out.truncate(end);
        return;
    }
    case Fn::LTrim:
    case Fn::AllTrim: {
        const qsizetype from = out.size();
        str(arg(0), c, out);
        qsizetype skip = 0;
        while (from + skip < out.size() && out[from + skip] == ' ')
            ++skip;
        out.remove(from, skip);
        if (n.fn == Fn::AllTrim) {
            qsizetype end = out.size();
            while (end > from && out[end - 1] == ' ')
                --end;
            out.truncate(end);
        }
        return;
    }
    case Fn::Str: {
        const double v = num(arg(0), c);
        const double wv = n.args.size() > 1 ? num(arg(1), c) : 10;
        const double dv = n.args.size() > 2 ? num(arg(2), c) : 0;
        // A computed width or decimals is checked at run time, because parseCall could only check
        // constants.
        if (!inRange(wv, 0, kMaxNumberWidth) || !inRange(dv, 0, kMaxNumberWidth))
            throw Error(QStringLiteral("Expression \"%1\": str() needs a width and decimals from 0 to %2")
                            .arg(source)
                            .arg(kMaxNumberWidth));
        const int w = int(wv);
        const int d = int(dv);
        // A width of 0 appends nothing.
        if (w == 0)
            return;
        const qsizetype from = out.size();
        // Reserves the w bytes first, so the number is formatted straight into out with no
        // temporary.
        out.resize(from + w);
        detail::formatNumber(v, w, d, out.data() + from);
        return;
    }
    case Fn::Dtos:
        str(arg(0), c, out);
        return;
    case Fn::Dtoc: {
        const QByteArray d = strValue(arg(0), c);
        // A blank date gives 10 blanks. Otherwise the YYYYMMDD bytes are rearranged as MM/DD/YYYY.
        if (d.trimmed().isEmpty())
            appendBlanks(out, 10);
        else
            out.append(d.mid(4, 2) + '/' + d.mid(6, 2) + '/' + d.left(4));
        return;
    }
    case Fn::Substr:
    case Fn::Left:
    case Fn::Right: {
        const QByteArray s = strValue(arg(0), c);
        qsizetype start = 0, len = s.size();
        if (n.fn == Fn::Substr) {
            // SUBSTR("HELLO", 2, 3) gives start 1 and length 3, so "ELL". A start past the end
            // appends nothing. Without a length, the rest of the text from start is taken.
            start = clampToRange(num(arg(1), c), 1, kMaxTextWidth + 1) - 1;
            len = n.args.size() > 2 ? clampToRange(num(arg(2), c), 0, kMaxTextWidth) : s.size() - start;
        } else if (n.fn == Fn::Left) {
            len = clampToRange(num(arg(1), c), 0, kMaxTextWidth);
        } else {
            // RIGHT("HELLO", 2) gives len 2 and start 3, so "LO". A count over the length is cut
            // to it, and the whole text is appended.
            len = std::min<qsizetype>(s.size(), clampToRange(num(arg(1), c), 0, kMaxTextWidth));
            start = s.size() - std::max<qsizetype>(len, 0);
        }
        if (len > 0 && start < s.size())
            out.append(s.mid(start, len));
        return;
    }
    case Fn::Space:
        appendBlanks(out, clampToRange(num(arg(0), c), 0, kMaxTextWidth));
        return;
    case Fn::Ctod: {
        // CTOD reads MM/dd/yyyy. Text that does not parse gives an invalid date, and so 8 blanks.
        const QString t = QString::fromLatin1(strValue(arg(0), c)).trimmed();
        out.append(dateBytes(QDate::fromString(t, QStringLiteral("MM/dd/yyyy"))));
        return;
    }
    case Fn::Date:
        out.append(dateBytes(QDate::currentDate()));
        return;
    case Fn::Iif:
        // Only the chosen branch is evaluated, so the other branch's errors, such as a division by
        // zero, cannot arise.
        str(logic(arg(0), c) ? arg(1) : arg(2), c, out);
        return;
    default:
        appendBlanks(out, n.width);
        return;
    }
}

double Expression::Impl::num(int i, const Ctx& c) const
{
    const Node& n = nodes[size_t(i)];
    switch (n.kind) {
    case Kind::Field:
        // With no record a numeric field is 0; otherwise its stored digits are parsed over the
        // field's width.
        return c.buf ? detail::parseNumber(c.buf + n.offset, n.width) : 0.0;
    case Kind::Number:
        return n.number;
    case Kind::Add: return num(n.a, c) + num(n.b, c);
    case Kind::Sub: return num(n.a, c) - num(n.b, c);
    case Kind::Mul: return num(n.a, c) * num(n.b, c);
    case Kind::Div: {
        const double d = num(n.b, c);
        // The divisor is evaluated first; a zero divisor throws an Error out of the evaluation
        // instead of giving an infinity.
        if (d == 0)
            throw Error(QStringLiteral("Expression \"%1\": division by zero").arg(source));
        return num(n.a, c) / d;
    }
    case Kind::Neg: return -num(n.a, c);
    case Kind::Call:
        switch (n.fn) {
        // Only the leading number counts. "  -12.5abc" skips the blanks, then passes "-12.5" to
        // parseNumber.
        case Fn::Val: {
            const QByteArray s = strValue(n.args[0], c);
            // leading number only, like dBASE
            qsizetype k = 0;
            while (k < s.size() && s[k] == ' ')
                ++k;
            qsizetype e = k;
            if (e < s.size() && (s[e] == '-' || s[e] == '+'))
                ++e;
            while (e < s.size() && ((s[e] >= '0' && s[e] <= '9') || s[e] == '.'))
                ++e;
            return detail::parseNumber(s.constData() + k, int(e - k));
        }
        // Counts the evaluated bytes, trailing blanks included: LEN(name) on a 20-wide text field
        // is 20.
        case Fn::Len: return double(strValue(n.args[0], c).size());
        case Fn::Recno: return double(c.recNo);
        case Fn::Iif: return logic(n.args[0], c) ? num(n.args[1], c) : num(n.args[2], c);
        default: break;
        }
        break;
    default:
        break;
    }
    return 0;
}

bool Expression::Impl::logic(int i, const Ctx& c) const
{
    const Node& n = nodes[size_t(i)];
    switch (n.kind) {
    case Kind::Field: {
        if (!c.buf)
            return false;
        const char v = c.buf[n.offset];
        // Only T, t, Y and y are true; blank and any other byte are false.
        return v == 'T' || v == 't' || v == 'Y' || v == 'y';
    }
    case Kind::Logic: return n.logic;
    case Kind::And: return logic(n.a, c) && logic(n.b, c);
    case Kind::Or: return logic(n.a, c) || logic(n.b, c);
    case Kind::Not: return !logic(n.a, c);
    case Kind::Compare: {
        // The left operand's type decides the comparison; parseCompare made both sides the same
        // type. For logicals, false orders before true.
        const Type t = nodes[size_t(n.a)].type;
        int order = 0;
        if (t == Type::Numeric) {
            const double a = num(n.a, c), b = num(n.b, c);
            order = a < b ? -1 : (a > b ? 1 : 0);
        } else if (t == Type::Logical) {
            const bool a = logic(n.a, c), b = logic(n.b, c);
            order = int(a) - int(b);
        } else {
            const QByteArray a = strValue(n.a, c), b = strValue(n.b, c);
            switch (n.cmp) {
            // "SMITH" = "SM" is true but "SM" = "SMITH" is false. "==" needs identical bytes, so
            // "AB" == "AB " is false.
            case Cmp::Eq: return a.startsWith(b);   // dBASE: the right side's length decides
            case Cmp::Ne: return !a.startsWith(b);
            case Cmp::ExactEq: return a == b;
            // a $ b is true when a occurs inside b; an empty left side is always false.
            case Cmp::Contains: return !a.isEmpty() && b.contains(a);
            // Ordered text comparisons pad the shorter side with blanks (compareBlankPadded).
            default: order = compareBlankPadded(a, b); break;
            }
        }
        switch (n.cmp) {
        case Cmp::Eq: case Cmp::ExactEq: return order == 0;
        case Cmp::Ne: return order != 0;
        case Cmp::Lt: return order < 0;
        case Cmp::Le: return order <= 0;
        case Cmp::Gt: return order > 0;
        case Cmp::Ge: return order >= 0;
        case Cmp::Contains: return false;
        }
        return false;
    }
    case Kind::Call:
        if (n.fn == Fn::Deleted)
            return c.buf && c.buf[0] == '*';
        if (n.fn == Fn::Iif)
            return logic(n.args[0], c) ? logic(n.args[1], c) : logic(n.args[2], c);
        return false;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------
// Direct keys: the common key expressions run as a short list of byte copies over the record,
// which is what building a tag over tens of thousands of records spends its time on.

// Appends the steps of node n (upper-cased when upper) and adds its greatest length; false
// when the node is not of the simple kind.
bool Expression::Impl::planKey(int i, bool upper, int& length, int& depth, int level)
{
    const Node& n = nodes[size_t(i)];
    // level is the mark stack height at this point. Exceeding the limit abandons the plan;
    // compile() then clears the partial steps.
    if (level > kKeyStackDepth)
        return false;
    // depth records the highest stack height any mark reaches, which compile() checks against
    // kKeyStackDepth.
    const auto mark = [&](int count) {
        depth = std::max(depth, level + count);
        keySteps.insert(keySteps.end(), size_t(count), KeyStep{KeyStep::Mark});
    };
    switch (n.kind) {
    case Kind::Field:
        // Numeric and logical fields are refused, since their keys are encoded differently from
        // their stored bytes (see appendKey); the general evaluator makes those keys.
        if (n.type != Type::Character && n.type != Type::Date)
            return false;
        keySteps.push_back({upper ? KeyStep::CopyUpper : KeyStep::Copy, n.offset, n.width});
        length += n.width;
        return true;
    case Kind::Text: {
        // A literal is upper-cased once here when it lies inside UPPER(), so runKey copies it as
        // it is.
        QByteArray text = n.text;
        if (upper)
            for (char& ch : text)
                ch = char(codePage->upper(static_cast<unsigned char>(ch)));
        keySteps.push_back({KeyStep::Literal, int(keyLiterals.size()), int(text.size())});
        keyLiterals.append(text);
        length += int(text.size());
        return true;
    }
    case Kind::Concat:
        // Plain concatenation needs no marks: the two operands' steps simply follow each other.
        return planKey(n.a, upper, length, depth, level) && planKey(n.b, upper, length, depth, level);
    case Kind::ConcatTrim:
        // Plan for a - b: Mark, a's steps, MoveBlanks, b's steps, PutBlanks. Both operands run one
        // level deeper, because a mark or the blank count sits on the stack while they run.
        mark(1);
        if (!planKey(n.a, upper, length, depth, level + 1))
            return false;
        keySteps.push_back({KeyStep::MoveBlanks});
        if (!planKey(n.b, upper, length, depth, level + 1))
            return false;
        keySteps.push_back({KeyStep::PutBlanks});
        return true;
    case Kind::Call:
        switch (n.fn) {
        case Fn::Upper:
            // Upper case keeps blanks blank and nothing else becomes one, so it may be applied
            // to the copied bytes before the trims.
            return planKey(n.args[0], true, length, depth, level);
        // A date's key is its stored YYYYMMDD bytes, so DTOS adds no step of its own.
        case Fn::Dtos:
            return planKey(n.args[0], upper, length, depth, level);
        case Fn::Trim:
        case Fn::LTrim:
        case Fn::AllTrim: {
            // Each trim pops the mark of where its operand starts.
            const bool left = n.fn != Fn::Trim, right = n.fn != Fn::LTrim;
            const int marks = int(left) + int(right);
            mark(marks);
            if (!planKey(n.args[0], upper, length, depth, level + marks))
                return false;
            if (left)
                keySteps.push_back({KeyStep::TrimLeft});
            if (right)
                keySteps.push_back({KeyStep::TrimRight});
            return true;
        }
        // Every other function, such as SUBSTR or STR, makes the whole expression fall back to the
        // general evaluator.
        default:
            return false;
        }
    default:
        return false;
    }
}

namespace {

// Upper-cases n bytes through the code page's table. Eight bytes of plain ASCII at a time take
// the ASCII rule (a-z less 0x20), which is what the table holds for the lower half of every page.
void copyUpper(const std::array<unsigned char, 256>& table, const char* from, char* to, int n)
{
    constexpr quint64 ones = 0x0101010101010101ULL;
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        quint64 x;
        std::memcpy(&x, from + k, 8);
        // A byte with its high bit set is outside ASCII, so those eight bytes go through the table
        // one at a time.
        if (x & (ones * 0x80)) {
            for (int j = k; j < k + 8; ++j)
                to[j] = char(table[static_cast<unsigned char>(from[j])]);
            continue;
        }
        // Byte by byte, high bit of atLeastA means b >= 'a' and high bit of aboveZ means b > 'z'.
        // Bytes below 0x80 cannot carry into a neighbour. For 'q' = 0x71: 0x71 + 0x1F = 0x90 has
        // the high bit, 0x71 + 5 = 0x76 does not, so 0x80 >> 2 = 0x20 is cleared, giving 0x51 =
        // 'Q'.
        const quint64 atLeastA = x + ones * (0x80 - 'a');
        const quint64 aboveZ = x + ones * (0x80 - 'z' - 1);
        x ^= (atLeastA & ~aboveZ & (ones * 0x80)) >> 2;
        std::memcpy(to + k, &x, 8);
    }
    // The last n mod 8 bytes go through the table one at a time.
    for (; k < n; ++k)
        to[k] = char(table[static_cast<unsigned char>(from[k])]);
}

} // namespace

// Runs the plan from planKey over one record buffer. len is the key length so far, and the small
// stack holds the marks and blank counts.
void Expression::Impl::runKey(const char* buf, char* out) const
{
    const auto& upper = codePage->upperTable();
    int stack[kKeyStackDepth + 1];
    int sp = 0;
    int len = 0;
    for (const KeyStep& s : keySteps) {
        switch (s.code) {
        case KeyStep::Copy:
            std::memcpy(out + len, buf + s.offset, size_t(s.width));
            len += s.width;
            break;
        case KeyStep::CopyUpper:
            copyUpper(upper, buf + s.offset, out + len, s.width);
            len += s.width;
            break;
        case KeyStep::Literal:
            std::memcpy(out + len, keyLiterals.constData() + s.offset, size_t(s.width));
            len += s.width;
            break;
        case KeyStep::Mark:
            stack[sp++] = len;
            break;
        case KeyStep::MoveBlanks: {
            // Example: after a Mark at 0, copying "AB  " makes len 4. from is 0, so blanks becomes
            // 2, len drops to 2, and 2 is pushed for PutBlanks.
            const int from = stack[--sp];
            int blanks = 0;
            while (from + blanks < len && out[len - 1 - blanks] == ' ')
                ++blanks;
            len -= blanks;
            stack[sp++] = blanks;
            break;
        }
        case KeyStep::PutBlanks: {
            const int blanks = stack[--sp];
            std::memset(out + len, ' ', size_t(blanks));
            len += blanks;
            break;
        }
        case KeyStep::TrimRight: {
            const int from = stack[--sp];
            while (len > from && out[len - 1] == ' ')
                --len;
            break;
        }
        case KeyStep::TrimLeft: {
            const int from = stack[--sp];
            int skip = 0;
            while (from + skip < len && out[from + skip] == ' ')
                ++skip;
            // memmove, since the source and destination ranges overlap.
            std::memmove(out + from, out + from + skip, size_t(len - from - skip));
            len -= skip;
            break;
        }
        }
    }
    // Pads the key to its fixed width; compile() accepted the plan only when its greatest length
    // fits that width.
    std::memset(out + len, ' ', size_t(width - len));
}

// ---------------------------------------------------------------------------------------

Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(const Expression&) = default;
Expression& Expression::operator=(const Expression&) = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

// Parses text against the fields and fixes the key width from the root's type. For text and date
// results it also tries a direct-key plan, kept only when every node is of the planned kinds and
// it fits the width and stack.
Expression Expression::compile(const QString& text, const FieldList& fields, const CodePage& codePage)
{
    auto impl = std::make_shared<Impl>();
    impl->source = text;
    impl->codePage = &codePage;
    // Blank text fails here with its own message, before the parser would report an early end.
    if (text.trimmed().isEmpty())
        throw Error(QStringLiteral("Expression \"%1\": the expression is empty").arg(text));
    Parser parser(text, fields, codePage, *impl);
    impl->root = parser.parse();
    const Node& root = impl->nodes[size_t(impl->root)];
    switch (root.type) {
    // Numeric keys are 8 bytes because appendNumericKey writes the double's 8 bytes; logicals are
    // one 'T' or 'F'.
    case Type::Character: impl->width = root.width; break;
    case Type::Numeric: impl->width = 8; break;
    case Type::Date: impl->width = 8; break;
    case Type::Logical: impl->width = 1; break;
    }
    if (root.type == Type::Character || root.type == Type::Date) {
        int length = 0, depth = 0;
        if (!impl->planKey(impl->root, false, length, depth, 0) || length > impl->width || depth > kKeyStackDepth) {
            impl->keySteps.clear();
            impl->keyLiterals.clear();
        }
    }
    Expression e;
    e.m_impl = std::move(impl);
    return e;
}

// An Expression that was never compiled reports empty text, type Character and width 0; evaluating
// or keying it throws.
QString Expression::text() const
{
    return m_impl ? m_impl->source : QString();
}

Expression::Type Expression::type() const
{
    return m_impl ? m_impl->nodes[size_t(m_impl->root)].type : Type::Character;
}

int Expression::width() const
{
    return m_impl ? m_impl->width : 0;
}

namespace {

void requireCompiled(const std::shared_ptr<const Expression::Impl>& impl)
{
    if (!impl)
        throw Error(QStringLiteral("Expression: nothing compiled"));
}

} // namespace

QString Expression::evaluateText(const RecordView& record) const
{
    requireCompiled(m_impl);
    const Ctx c{record.m_buf, record.recNo()};
    const Impl& im = *m_impl;
    switch (type()) {
    case Type::Character:
        // Text results are decoded from the table's code page back to a QString.
        return im.codePage->decode(im.strValue(im.root, c));
    case Type::Date: {
        const QByteArray d = im.strValue(im.root, c);
        // Dates read as MM/DD/YYYY, or as 10 blanks when empty, the same form DTOC() gives.
        if (d.trimmed().isEmpty())
            return QString(10, QLatin1Char(' '));
        return QString::fromLatin1(d.mid(4, 2) + '/' + d.mid(6, 2) + '/' + d.left(4));
    }
    case Type::Logical:
        return im.logic(im.root, c) ? QStringLiteral("T") : QStringLiteral("F");
    case Type::Numeric: {
        const double v = im.num(im.root, c);
        // Numbers are shown with up to 15 significant digits, the 'g' format of QString::number.
        return QString::number(v, 'g', 15);
    }
    }
    return {};
}

double Expression::evaluateNumber(const RecordView& record) const
{
    requireCompiled(m_impl);
    // Asking for the wrong result type throws instead of converting.
    if (type() != Type::Numeric)
        throw Error(QStringLiteral("Expression \"%1\": not a number").arg(m_impl->source));
    return m_impl->num(m_impl->root, Ctx{record.m_buf, record.recNo()});
}

bool Expression::evaluateLogical(const RecordView& record) const
{
    requireCompiled(m_impl);
    if (type() != Type::Logical)
        throw Error(QStringLiteral("Expression \"%1\": not a logical expression").arg(m_impl->source));
    return m_impl->logic(m_impl->root, Ctx{record.m_buf, record.recNo()});
}

namespace {
// A default-constructed RecordView, used to evaluate expressions without a record, such as
// constants or DATE().
class NoRecord : public RecordView
{
};
} // namespace

QString Expression::evaluateText() const
{
    return evaluateText(NoRecord());
}

double Expression::evaluateNumber() const
{
    return evaluateNumber(NoRecord());
}

bool Expression::evaluateLogical() const
{
    return evaluateLogical(NoRecord());
}

// Appends exactly width bytes, whatever the evaluator produced: shorter results are blank-padded
// and longer ones cut. TRIM(name) on a 20-wide field whose text is "AL" gives "AL" and 18 blanks.
void Expression::appendKey(const char* buffer, quint32 recNo, QByteArray& out) const
{
    requireCompiled(m_impl);
    const Impl& im = *m_impl;
    const Ctx c{buffer, recNo};
    const qsizetype from = out.size();
    switch (type()) {
    case Type::Character:
    case Type::Date:
        im.str(im.root, c, out);
        break;
    case Type::Numeric:
        appendNumericKey(im.num(im.root, c), out);
        break;
    case Type::Logical:
        out.append(im.logic(im.root, c) ? 'T' : 'F');
        break;
    }
    const qsizetype have = out.size() - from;
    if (have < im.width)
        out.append(im.width - have, ' ');
    else if (have > im.width)
        out.truncate(from + im.width);
}

void Expression::writeKey(const char* buffer, quint32 recNo, char* out) const
{
    requireCompiled(m_impl);
    const Impl& im = *m_impl;
    // The direct plan is used only with a record buffer; without one, fields must read as blanks,
    // which only the general evaluator does.
    if (!im.keySteps.empty() && buffer) {
        im.runKey(buffer, out);
        return;
    }
    // One scratch buffer per thread, reused so that building many keys does not allocate for each.
    // out must have room for width bytes.
    thread_local QByteArray scratch;
    scratch.clear();
    appendKey(buffer, recNo, scratch);
    std::memcpy(out, scratch.constData(), size_t(im.width));
}

bool Expression::hasDirectKey() const
{
    return m_impl && !m_impl->keySteps.empty();
}

QByteArray Expression::key(const RecordView& record) const
{
    QByteArray out;
    appendKey(record.m_buf, record.recNo(), out);
    return out;
}

QByteArray Expression::seekKey(const QString& value) const
{
    requireCompiled(m_impl);
    QByteArray out;
    switch (type()) {
    case Type::Character:
        // Text seek keys are neither padded nor cut, so a shorter value seeks by prefix.
        return m_impl->codePage->encode(value);
    case Type::Numeric:
        // Numeric seeks use the same order-preserving bytes as stored keys. Text that does not
        // parse as a number reads as 0.
        appendNumericKey(value.trimmed().toDouble(), out);
        return out;
    case Type::Date: {
        const QString t = value.trimmed();
        // A value with "/" is read as MM/dd/yyyy; anything else is taken as already in the stored
        // YYYYMMDD form.
        if (t.contains(QLatin1Char('/')))
            return dateBytes(QDate::fromString(t, QStringLiteral("MM/dd/yyyy")));
        return t.toLatin1();
    }
    case Type::Logical: {
        const QString t = value.trimmed().toUpper();
        // Values starting with T or Y seek true; anything else seeks 'F'.
        out.append(t.startsWith(QLatin1Char('T')) || t.startsWith(QLatin1Char('Y')) ? 'T' : 'F');
        return out;
    }
    }
    return out;
}

} // namespace xbase
