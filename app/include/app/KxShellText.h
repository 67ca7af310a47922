#pragma once
// Texts the shell builds from outside input: the asset-count status pane
// and the feedback page. Kept apart from the windows so that their
// escaping and bounds are tested directly.

#include <string>

// `format` (string 61449) with the count in place of its one "%d"; any
// other conversion is shown as written.
std::string kxFormatAssetCount(const std::string& format, long count);

// The report, percent-encoded: letters, digits and "!$&'()*+,-.@_ plus
// the double quote stay, every other byte becomes "%" and two lower-case
// hexadecimal digits.
std::string kxEncodeFeedbackReport(const std::string& report);
// Escapes text for a double-quoted HTML attribute.
std::string kxEscapeHtmlAttribute(const std::string& text);
// The page that forwards to the feedback form with the user's name (blanks
// as "+") and the encoded report, both escaped for the attribute.
std::string kxFeedbackPage(const std::string& address, const std::string& userName,
                           const std::string& report);
// Removes earlier feedback pages of `dir` and writes `page` to a new file
// there made with mkstemps; the path, or empty when it cannot be written.
std::string kxWriteFeedbackPage(const std::string& dir, const std::string& page);
