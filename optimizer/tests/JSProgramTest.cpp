/*
 * Parses short script sources with JSProgram and checks the printed text, the function list or the
 * report of a failure. Accepted sources go through reprint, which joins parsing and printing;
 * refused ones are parsed directly and must throw VPFatalExit. CapturedReports collects the
 * messages, and passing true to it lets recoverable errors go on as warnings. It has to exist
 * before the parse whose messages are checked.
 */
#include <gtest/gtest.h>

#include <sceneslimcore/JSProgram.h>
#include <sceneslimcore/VPReport.h>
#include "TestSupport.h"

namespace {

// Uses a new JSProgram for each call, so no functions carry over from one text to the next. The
// result is escaped for a VRML string: a double quote comes out with a backslash before it.
std::string reprint(const std::string& text) {
    JSProgram program;
    program.parse(text);
    std::string out;
    program.print(out);
    return out;
}

// Expected texts are exact, line breaks included. A space stays only where tokens would otherwise
// merge: "a+ ++b" needs one, while "a+++b" already reads as a++ + b. For numbers, 010 is octal and
// prints as 8, but 019 has a digit no octal number can have and prints as 19.
TEST(JSProgramTest, PrintsTheCompactForm) {
    struct Case {
        const char* text;
        const char* printed;
    } cases[] = {
        {"function f(a,b){x=a+b;}", "function f(a,b) {\nx=a+b;\n}\n"},
        {"function f() { x = 010; y = 0x1F; z = 019; w = 08; }",
         "function f() {\nx=8;\ny=31;\nz=19;\nw=8;\n}\n"},
        // Numbers keep every digit they were written with.
        {"function f() { x = 3.14159265; t = 946684800; u = 1e-7; v = .5; }",
         "function f() {\nx=3.14159265;\nt=946684800;\nu=1e-07;\nv=0.5;\n}\n"},
        // Literals beyond 64 bits, in octal, hexadecimal and decimal, keep their
        // double value; 2^53 is the last that stays an integer.
        {"function f() { x = 01777777777777777777777777; y = 0xFFFFFFFFFFFFFFFFFF; "
         "z = 99999999999999999999; w = 0x20000000000000; }",
         "function f() {\nx=9.44473296573929e+21;\ny=4.722366482869645e+21;\nz=1e+20;"
         "\nw=9007199254740992;\n}\n"},
        {"function f() { a = b, c = d; }", "function f() {\na=b,c=d;\n}\n"},
        {"function f() { x++; y = x!; }", "function f() {\nx++;\ny=x!;\n}\n"},
        {"function f() { var a = 1, b; }", "function f() {\nvar a=1,b;\n}\n"},
        {"function f() { v = new SFVec3f; w = new SFColor(1, 0, 0); }",
         "function f() {\nv=new SFVec3f();\nw=new SFColor(1,0,0);\n}\n"},
        // Operators never join into a different token.
        {"function f() { x = a - -b; y = a + +b; z = a + ++b; w = a - --b; v = - -a; u = a++ + b; "
         "}",
         "function f() {\nx=a- -b;\ny=a+ +b;\nz=a+ ++b;\nw=a- --b;\nv=- -a;\nu=a+++b;\n}\n"},
        {"function f() { x! = 3; y = a < !b; z = a / /* c */ b; }",
         "function f() {\nx! =3;\ny=a< !b;\nz=a/b;\n}\n"},
        {"function f() { x = 1 .toString(); y = typeof x; delete z; void 0; }",
         "function f() {\nx=1 .toString();\ny=typeof x;\ndelete z;\nvoid 0;\n}\n"},
        {"function f(a) { if (a) { g(); } else if (b) h(); else { i(); j(); } }",
         "function f(a) {\nif(a){\ng();\n}\nelse if(b)h();\nelse {\ni();\nj();\n}\n}\n"},
        {"function f() { for (i = 0; i < 10; i++) { s += i; } for (;;) break; while (x) continue "
         "lbl; }",
         "function f() {\nfor(i=0;i<10;i++){\ns+=i;\n}\nfor(;;)break;\nwhile(x)continue lbl;\n}\n"},
        {"function f(v) { switch (v) { case 1: return; case 2: return v ? 'a' : \"b\"; } ; }",
         "function f(v) {\nswitch (v) {\ncase 1:\nreturn;\ncase 2:\nreturn "
         "v?'a':\\\"b\\\";\n}\n;\n}\n"},
        {"function f() { a.b[c](d).e = x >>>= 2; s = 'it\\'s'; } // done\n/* end */",
         "function f() {\na.b[c](d).e=x>>>=2;\ns='it\\\\'s';\n}\n"},
        {"function f() { } function f() { }", "function f() {\n}\nfunction f() {\n}\n"},
    };
    for (const Case& c : cases) {
        CapturedReports reports;
        std::string printed = reprint(c.text);
        EXPECT_EQ(printed, c.printed) << c.text;
    }
}

// The sources lean on what a printer can lose: signs next to each other, the if an else belongs
// to, operator precedence, and brackets around a comma expression inside a call.
TEST(JSProgramTest, ReadsBackWhatItPrints) {
    const char* texts[] = {
        "function f() { x = a - -b + +c - --d + ++e; y = x! == 3; z = -1 - -1; }",
        "function f(a) { if (a) if (b) c(); else d(); w = (a, b); q = f((a, b)); }",
        "function g(v) { return v * (2 + 3) / -v % 7 << 1 >> 2 >>> 3 & 1 | 2 ^ 3 && 4 || 5; }",
    };
    for (const char* text : texts) {
        CapturedReports reports;
        std::string once = reprint(text);
        // The first print is compared with the second, not with the source, whose spacing the
        // printer drops anyway.
        EXPECT_EQ(reprint([&] {
                      // The printed form is escaped for a VRML string; undo it.
                      std::string plain;
                      // Drops a backslash and copies the character after it without looking at it,
                      // so a doubled backslash gives one and does not start another escape.
                      for (size_t i = 0; i < once.size(); ++i)
                          plain += once[i] == '\\' ? once[++i] : once[i];
                      return plain;
                  }()),
                  once)
            << text;
    }
}

TEST(JSProgramTest, KeepsFunctionsInOrderAndFindsTheLaterByName) {
    CapturedReports reports;
    JSProgram program;
    program.parse("function f(a) {} function g() {} function f(b) {}");
    // Both definitions of f stay in the list, at 0 and 2, and the name leads to the one at 2.
    // ASSERT is used because the lines below index the list.
    ASSERT_EQ(program.functions.size(), 3u);
    EXPECT_EQ(program.functionTable["f"], program.functions[2]);
    EXPECT_EQ(program.functions[0]->params[0], "a");
}

TEST(JSProgramTest, MissingSemicolonIsAnError) {
    {
        // The block ends this capture before the lenient one starts, so each text() holds the
        // messages of its own run.
        CapturedReports reports;
        JSProgram program;
        EXPECT_THROW(program.parse("function f() { a, b, c; }"), VPFatalExit);
        EXPECT_EQ(reports.text(), "Error: Line 1: ';' expected, got ','\nStack dump:\n");
    }
    CapturedReports reports(true);
    EXPECT_EQ(reprint("function f() { x = 1\n y = 2; return }"),
              "function f() {\nx=1;\ny=2;\nreturn;\n}\n");
    EXPECT_EQ(reports.text(),
              "Warning: Line 2: ';' expected, got 'y'\nStack dump:\nWarning: Line 2: ';' expected, "
              "got '}'\nStack dump:\n");
}

// Here leniency does not help: reports(true) is set for each case and the parse must still throw.
TEST(JSProgramTest, RefusesWhatItCannotModel) {
    struct Case {
        const char* text;
        // Text looked for anywhere in the report. It is the wording of the check that fails, so
        // changing a condition in the parser means changing it here as well.
        const char* condition;
    } cases[] = {
        {"var x = 1;", "tokType == TokNone"},
        {"function f() {} x = 1;", "tokType == TokNone"},
        {"function 1() {}", "tokType == TokId"},
        {"function f { }", "*token == '('"},
        {"function f( { }", "tokType == TokId"},
        {"function f() x", "*token == '{'"},
        {"function f() { x = 1; ) }", "*token == '}'"},
        {"function f() { for (x; y) z(); }", "*token == ';'"},
        {"function f() { x = a ? b c; }", "*token == ':'"},
        {"function f() { x = a[1; }", "*token == ']'"},
        {"function f() { with (a) b(); }", "strcmp (token, \"with\") != 0"},
        {"function f() { do x(); while (y); }", "strcmp (token, \"do\") != 0"},
        {"function f() { switch (a) { default: b(); } }", "strcmp (token, \"default\") != 0"},
        {"function f() { delete; }", "expr->unary.expr != NULL"},
        {"function f() { var; }", "expr->var.argList != NULL"},
        {"function f() { var a + 1; }", "myexpr->binary.token[0] == '='"},
        {"function f() { var 3; }", "myexpr->type == JSExpression::BINARY"},
        {"function f() { var a += 1; }", "myexpr->binary.token[0] == '='"},
        {"function f() { x = a.; }", "expr->binary.expr2 != NULL"},
        {"function f() { g(a, ); }", "next->expr != NULL"},
        {"function f() { x = $a; }", "\"0\""},
        {"function f() { x = a + ; }", "expr->binary.expr2 != NULL"},
        {"function f() { x = ; }", "expr->binary.expr2 != NULL"},
        {"function f() { x = new 3; }", "tokType == TokId"},
    };
    for (const Case& c : cases) {
        CapturedReports reports(true);
        JSProgram program;
        EXPECT_THROW(program.parse(c.text), VPFatalExit) << c.text;
        EXPECT_NE(reports.text().find(c.condition), std::string::npos) << c.text << "\n"
                                                                       << reports.text();
    }
}

TEST(JSProgramTest, RefusesNestingDeeperThanTheStackAllows) {
    // The brackets are never closed, so a throw alone could also come from the missing ends.
    // Looking for "nesting depth" proves that the limit stopped the parse.
    std::string text = "function f() { x = ";
    for (int i = 0; i < 10000; ++i) text += "(";
    CapturedReports reports;
    JSProgram program;
    EXPECT_THROW(program.parse(text), VPFatalExit);
    EXPECT_NE(reports.text().find("nesting depth"), std::string::npos);
}

}  // namespace
