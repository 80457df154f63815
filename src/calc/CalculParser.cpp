// Tokens, grammar and the node table of the calculator.

#include "calc/Calcul.h"
#include "calc/CalculFunctions.h"

namespace tolvex {
namespace {

// Matches ASCII letters only, so a byte of a multi-byte UTF-8 character can't be part of a name;
// outside quotes it ends the formula.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c += 32;
    return s;
}

// ckEnd stands for "no operator word" here. The name must already be in lower case.
uint32_t WordOperator(const std::string& lowerName) {
    if (lowerName == "and") return ckAnd;
    if (lowerName == "or") return ckOr;
    if (lowerName == "div") return ckDiv;
    if (lowerName == "mod") return ckMod;
    if (lowerName == "like") return ckLike;
    if (lowerName == "wildcard") return ckWildcard;
    return ckEnd;
}

// These operators share one level and are taken from left to right, all binding tighter than plus
// and minus: "1+2=3" is read as 1+(2=3). The comma is among them, so "a,b+1" would become (a,b)+1;
// WrapArguments puts parentheses around the arguments to prevent this.
bool IsTermOperator(uint32_t kind) {
    switch (kind) {
        case ckTimes: case ckDivide: case ckDiv: case ckMod: case ckConcat: case ckAnd: case ckOr:
        case ckEqual: case ckLess: case ckLessEqual: case ckGreater: case ckGreaterEqual: case ckNotEqual:
        case ckLike: case ckWildcard: case ckComma: case ckSequence:
            return true;
        default:
            return false;
    }
}

bool IsLeaf(uint32_t kind) { return kind == ckNumber || kind == ckText || kind == ckName; }

}  // namespace

// The table owns the nodes, so Root and the Left and Right pointers are invalid after this call.
void TCalcul::FreeNodes() {
    Nodes.clear();
    NodeCount = 0;
    NodeCapacity = 0;
}

// The table grows in steps of 50 slots, and NodeCount tells how many are in use. Nodes are
// allocated singly, so growing the table moves only the owning pointers and the links between
// nodes stay valid. Number counts from 1 and is the slot index plus one.
CalcNode* TCalcul::NewNode(uint32_t kind, const std::string& text, CalcNode* left, CalcNode* right) {
    ++NodeCount;
    if (NodeCount > NodeCapacity) {
        NodeCapacity += 50;
        Nodes.resize(NodeCapacity);
    }
    auto node = std::make_unique<CalcNode>();
    node->Number = NodeCount;
    node->Kind = kind;
    node->Text = text;
    node->Left = left;
    node->Right = right;
    CalcNode* raw = node.get();
    Nodes[NodeCount - 1] = std::move(node);
    return raw;
}

// Builds the tree for one formula and returns the number of its nodes, or -1 with an empty table
// and a null Root. State of an earlier formula is reset first.
int TCalcul::Parse(const std::string& text, bool setClock) {
    FreeNodes();
    Root = nullptr;
    ErrorFlag = 0;
    ErrorText.clear();
    // Must come before the first token is read, because ScanName adds new pending lines to
    // Variables while scanning.
    DropPendingAssignments();
    if (setClock) SetClockVariables();
    text_ = text;
    PrevToken = ckStart;
    LastToken = ckStart;
    Position = 1;
    Depth = 0;
    // The grammar looks one token ahead: each parse method expects its first token in token_ and
    // leaves the token after its part there.
    NextToken();
    CalcNode* root = ParseExpression();
    if (root) root->ValueType = ResultType;
    // Depth reveals parentheses that don't pair up: "(1+2" ends with 1 and "1+2)" with -1.
    if (Depth != 0 || ErrorFlag || root == nullptr) {
        FreeNodes();
        return -1;
    }
    Root = root;
    return NodeCount;
}

// ---- tokens ----

void TCalcul::NextToken() {
    const size_t n = text_.size();
    // Position counts from 1, while p is an index into the text.
    size_t p = static_cast<size_t>(Position - 1);
    while (p < n && (static_cast<unsigned char>(text_[p]) < 14 || text_[p] == ' ')) ++p;
    tokenText_.clear();
    uint32_t kind = ckEnd;
    size_t next = p;
    // After an error only end tokens follow, which lets the grammar methods run out without
    // reading further.
    if (ErrorFlag || p >= n) {
        kind = ckEnd;
    } else {
        char c = text_[p];
        char c2 = p + 1 < n ? text_[p + 1] : '\0';
        next = p + 1;
        switch (c) {
            case '(': kind = ckOpen; break;
            case ')': kind = ckClose; break;
            case '+': kind = ckPlus; break;
            case '*': kind = ckTimes; break;
            case '/': kind = ckDivide; break;
            case '^': kind = ckPower; break;
            case ',': kind = ckComma; break;
            case ';': kind = ckSequence; break;
            case '=': kind = ckEqual; break;
            case '<':
                kind = c2 == '=' ? ckLessEqual : (c2 == '>' ? ckNotEqual : ckLess);
                if (kind != ckLess) ++next;
                break;
            case '>':
                kind = c2 == '=' ? ckGreaterEqual : ckGreater;
                if (kind != ckGreater) ++next;
                break;
            case '|':
                kind = ckConcat;
                if (c2 == '|') ++next;
                break;
            case '-':
                // A minus sign right at the start or after "(" belongs to the number.
                if (IsDigit(c2) && (LastToken == ckStart || LastToken == ckOpen)) {
                    // In "-5+2" and "(-5)" the sign is part of the number; in "3-5" the last token
                    // is a number, so the minus stays an operator. The scanner sets Position and
                    // the token fields itself, hence the return.
                    Position = static_cast<int32_t>(p + 1);
                    ScanNumber(p);
                    return;
                }
                kind = ckMinus;
                break;
            case '"':
                Position = static_cast<int32_t>(p + 1);
                ScanText();
                return;
            case '\'':
                // Quoted names have no meaning here.
                SetError("");
                kind = ckEnd;
                next = p;
                break;
            default:
                Position = static_cast<int32_t>(p + 1);
                if (IsDigit(c)) {
                    ScanNumber(p);
                    return;
                }
                if (IsLetter(c) || c == '_') {
                    ScanName();
                    return;
                }
                // Any other character ends the formula.
                kind = ckEnd;
                next = p;
                break;
        }
    }
    // An end token leaves Position where it is, so reading again gives the end again. LastToken is
    // now the current token and PrevToken the one before it, which ParseTerm needs to recognise a
    // sign.
    Position = static_cast<int32_t>(next + 1);
    PrevToken = LastToken;
    LastToken = kind;
    token_ = kind;
}

// Takes an optional minus, digits, a fraction and an exponent. A point or an exponent without a
// digit after it is an error, as in "5." or "2e". The text is kept as written and not converted
// here.
void TCalcul::ScanNumber(size_t start) {
    const size_t n = text_.size();
    size_t q = start;
    if (text_[q] == '-') ++q;
    bool ok = true;
    while (q < n && IsDigit(text_[q])) ++q;
    if (q < n && text_[q] == '.') {
        ++q;
        if (q >= n || !IsDigit(text_[q])) ok = false;
        while (q < n && IsDigit(text_[q])) ++q;
    }
    if (ok && q < n && (text_[q] == 'e' || text_[q] == 'E')) {
        ++q;
        if (q < n && (text_[q] == '+' || text_[q] == '-')) ++q;
        if (q >= n || !IsDigit(text_[q])) ok = false;
        while (q < n && IsDigit(text_[q])) ++q;
    }
    uint32_t kind = ckNumber;
    if (!ok) {
        SetError("Wrong number in " + text_);
        kind = ckEnd;
    }
    tokenText_ = text_.substr(start, q - start);
    Position = static_cast<int32_t>(q + 1);
    PrevToken = LastToken;
    LastToken = kind;
    token_ = kind;
}

void TCalcul::ScanText() {
    const size_t n = text_.size();
    size_t q = static_cast<size_t>(Position);  // after the opening quote
    std::string value;
    uint32_t kind = ckText;
    while (true) {
        if (q >= n) {
            SetError("String value end error");
            kind = ckEnd;
            break;
        }
        // A doubled quote stands for one quote inside the text, a single one ends it. Reaching the
        // end of the formula first is an error.
        if (text_[q] == '"') {
            if (q + 1 < n && text_[q + 1] == '"') {
                value += '"';
                q += 2;
                continue;
            }
            ++q;
            break;
        }
        value += text_[q++];
    }
    tokenText_ = value;
    Position = static_cast<int32_t>(q + 1);
    PrevToken = LastToken;
    LastToken = kind;
    token_ = kind;
}

void TCalcul::ScanName() {
    const size_t n = text_.size();
    size_t start = static_cast<size_t>(Position - 1);
    size_t q = start + 1;
    while (q < n && (IsLetter(text_[q]) || IsDigit(text_[q]) || text_[q] == '_' || text_[q] == '.')) ++q;
    std::string name = text_.substr(start, q - start);
    std::string lower = Lower(name);
    uint32_t kind = ckName;
    tokenText_ = name;
    size_t resume = q;
    // A function name must be followed directly by its parenthesis; in "sin (30)" the word is an
    // ordinary name. The parenthesis itself is not consumed, as ParseFactor expects it as the next
    // token.
    if (q < n && text_[q] == '(') {
        const CalcFunction* f = FindCalcFunction(lower);
        if (f == nullptr) {
            SetError("Invalid function " + name + "(...)");
            kind = ckEnd;
        } else {
            kind = ckFunctionName;
            // token_ says only that a function was found; which one is kept here until ParseFactor
            // makes the node.
            tokenFunction_ = static_cast<uint32_t>(ckFirstFunction) + f->id;
            tokenText_ = name + "(";
        }
    } else if (name.size() >= 2 && WordOperator(lower) != ckEnd) {
        kind = WordOperator(lower);
    } else if (q + 1 < n && text_[q] == ':' && text_[q + 1] == '=') {
        // The assignment's expression is kept as a pending line and worked
        // out by a calculator of its own when the node is evaluated.
        size_t e = q + 2;
        bool quoted = false;
        // A semicolon inside quotes doesn't end the expression. For "x:=1+2;x*3" the line
        // "@@x=[1+2]" is stored, the token becomes the name "@@x", and scanning goes on at the
        // semicolon.
        while (e < n && (quoted || text_[e] != ';')) {
            if (text_[e] == '"') quoted = !quoted;
            ++e;
        }
        Variables.push_back("@@" + name + "=[" + text_.substr(q + 2, e - q - 2) + "]");
        tokenText_ = "@@" + name;
        resume = e;
    }
    Position = static_cast<int32_t>(resume + 1);
    PrevToken = LastToken;
    LastToken = kind;
    token_ = kind;
}

// ---- grammar ----

CalcNode* TCalcul::ParseExpression() {
    CalcNode* node = ParseTerm();
    while (!ErrorFlag) {
        if (token_ == ckPlus || token_ == ckMinus || token_ == ckText || token_ == ckName) {
            uint32_t kind = token_;
            // The operator is saved before this call replaces it. Building on the node so far
            // groups from the left: "8-3-2" is (8-3)-2.
            NextToken();
            CalcNode* right = ParseTerm();
            node = NewNode(kind, "", node, right);
        } else if (token_ == ckEnd) {
            break;
        } else if (token_ == ckClose) {
            // The closing parenthesis is consumed here for whoever opened it, so ParseFactor only
            // raises Depth and doesn't look for the end.
            --Depth;
            NextToken();
            break;
        } else {
            SetError("Invalid expression");
        }
    }
    return ErrorFlag ? nullptr : node;
}

// Accepts one sign at the start, after an opening parenthesis or after another plus or minus, as
// in "a+-b". The minus applies to the whole term, so "-a*b" is -(a*b); a plus is simply dropped.
CalcNode* TCalcul::ParseTerm() {
    bool negate = false;
    if ((token_ == ckMinus || token_ == ckPlus) &&
        (PrevToken == ckStart || PrevToken == ckOpen || PrevToken == ckPlus || PrevToken == ckMinus)) {
        negate = token_ == ckMinus;
        NextToken();
    }
    CalcNode* node = ParseFactor();
    while (!ErrorFlag && IsTermOperator(token_)) {
        uint32_t kind = token_;
        NextToken();
        CalcNode* right = ParseFactor();
        node = NewNode(kind, "", node, right);
    }
    if (ErrorFlag) return nullptr;
    return negate ? NewNode(ckNegate, "", node) : node;
}

CalcNode* TCalcul::ParseFactor() {
    // Nested parentheses and function calls recurse through this method, so guarding it here
    // limits the depth of the recursion.
    CalcNestingGuard guard;
    if (!guard.ok) {
        SetError("");
        return nullptr;
    }
    CalcNode* node = nullptr;
    switch (token_) {
        case ckOpen:
            ++Depth;
            NextToken();
            node = ParseExpression();
            break;
        case ckNumber:
        case ckText:
        case ckName:
            // The node has to be made before NextToken, which clears tokenText_. The function case
            // copies its kind and name first for the same reason.
            node = NewNode(token_, tokenText_);
            NextToken();
            break;
        case ckFunctionName: {
            uint32_t kind = tokenFunction_;
            std::string name = tokenText_;
            NextToken();
            if (token_ != ckOpen) {
                SetError("");
                return nullptr;
            }
            ++Depth;
            NextToken();
            CalcNode* argument = ParseExpression();
            // The whole argument list hangs on the left side, with commas as nodes of their own;
            // EvalCalcFunction starts from there.
            node = NewNode(kind, name, argument);
            break;
        }
        default:
            SetError("? operand ");
            return nullptr;
    }
    while (!ErrorFlag && token_ == ckPower) {
        NextToken();
        CalcNode* exponent = ParsePowerOperand();
        // Repeated powers group from the left: "2^3^2" is (2^3)^2 = 64.
        node = NewNode(ckPower, "", node, exponent);
    }
    return ErrorFlag ? nullptr : node;
}

// Only a literal or a name, optionally in one pair of parentheses.
CalcNode* TCalcul::ParsePowerOperand() {
    bool parenthesised = token_ == ckOpen;
    if (parenthesised) {
        ++Depth;
        NextToken();
    }
    // "2^-1" fails here because the minus is an operator after "^", but "2^(-1)" works: after a
    // parenthesis the sign is part of the number.
    if (!IsLeaf(token_)) {
        SetError("Invalid values");
        return nullptr;
    }
    CalcNode* leaf = NewNode(token_, tokenText_);
    NextToken();
    if (parenthesised) {
        if (token_ != ckClose) {
            SetError("");
            return nullptr;
        }
        // This method reads its parentheses without ParseExpression, so it has to lower Depth
        // itself.
        --Depth;
        NextToken();
    }
    return leaf;
}

// ---- argument wrapping ----

std::string TCalcul::WrapArguments(const std::string& text) {
    // Only commas call for wrapping. With them "f(a,b+1)" becomes "f((a),(b+1))", which keeps the
    // plus inside its argument.
    if (text.find(',') == std::string::npos) return text;
    std::string s = text;
    std::vector<int> open;  // parenthesis count inside each argument being wrapped
    bool quoted = false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            // A doubled quote flips this twice and so leaves the state unchanged.
            quoted = !quoted;
            continue;
        }
        if (quoted) continue;
        if (c == ',') {
            size_t comma = i;
            // A count other than 0 means the comma lies deeper than the open argument, so it
            // belongs to a nested call whose first argument is still unwrapped.
            if (open.empty() || open.back() != 0) {
                // The first argument of a call: close it here, open it after
                // the call's own "(".
                s.insert(comma, ")");
                ++comma;
                int count = 0;
                bool q = false;
                for (size_t j = comma - 1; j-- > 0;) {
                    char d = s[j];
                    if (d == '"') q = !q;
                    if (q || d == '"') continue;
                    if (d == ')') --count;
                    // Going backwards, inner pairs cancel out: in "f(g(x)+1,2)" the count runs -1,
                    // 0, 1, and the 1 marks the parenthesis of f.
                    if (d == '(' && ++count > 0) {
                        s.insert(j, "(");
                        ++comma;
                        break;
                    }
                }
            } else {
                s.insert(comma, ")");
                ++comma;
                open.pop_back();
            }
            s.insert(comma + 1, "(");
            // Continues behind the inserted parenthesis, so that it isn't counted as part of the
            // argument.
            i = comma + 1;
            open.push_back(0);
            continue;
        }
        if (open.empty()) continue;
        if (c == '(') {
            ++open.back();
        } else if (c == ')') {
            // This ")" ends the call whose argument is open: close the
            // argument first; the ")" then counts for the enclosing argument.
            while (!open.empty() && --open.back() < 0) {
                // One parenthesis can close an inner argument and then lower the count of the
                // outer one: "f(1,g(2,3))" becomes "f((1),(g((2),(3))))".
                s.insert(i, ")");
                ++i;
                open.pop_back();
            }
        }
    }
    return s;
}

}  // namespace tolvex
