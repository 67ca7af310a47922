#pragma once
// One problem found while publishing, about one file (and a line of it when
// known), as the user reads it in the publishing report.

#include <string>

class PrMsg {
public:
    enum MSG_TYPE { MSG_WARNING = 0, MSG_ERROR = 1, MSG_NOTE = 2 };

    PrMsg() = default;
    PrMsg(int type, const std::string& text, const std::string& document, int line)
        : type_(type), text_(text), document_(document), line_(line) {}
    PrMsg(const PrMsg&) = default;
    PrMsg& operator=(const PrMsg&) = default;
    virtual ~PrMsg() = default;

    int GetType() const { return type_; }
    const std::string& GetText() const { return text_; }
    const std::string& GetDocument() const { return document_; }
    int GetLine() const { return line_; }

    // A header naming the kind, the document and the line, then the text.
    std::string GetString() const;

private:
    int type_ = MSG_ERROR;
    std::string text_;
    std::string document_;
    int line_ = -1;
};
