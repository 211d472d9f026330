#include "data/document_states.h"

#include <gtest/gtest.h>

using data::DocumentState;

// The letters stored for each state, and which state a transfer (a
// conversion, a posting, a site exchange) leads to: the sister firm's
// documents stay the sister firm's.
TEST(DocumentStates, LettersAndTransfers) {
    const struct {
        DocumentState state;
        const char* letter;
        DocumentState afterTransfer;
        bool closed;
    } cases[] = {
        {DocumentState::Open, "N", DocumentState::Transferred, false},
        {DocumentState::Transferred, "T", DocumentState::Transferred, true},
        {DocumentState::SisterOpen, "R", DocumentState::SisterTransferred, false},
        {DocumentState::SisterTransferred, "F", DocumentState::SisterTransferred, true},
        {DocumentState::Reserved, "E", DocumentState::Transferred, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(data::stateLetter(c.state), c.letter);
        EXPECT_EQ(data::stateSql(c.state), QStringLiteral("'%1'").arg(QLatin1String(c.letter)));
        EXPECT_TRUE(data::isStateLetter(c.letter, c.state));
        EXPECT_EQ(data::afterTransfer(c.state), c.afterTransfer) << c.letter;
        EXPECT_EQ(data::isClosed(c.state), c.closed) << c.letter;
        EXPECT_EQ(data::afterReopening(c.state), DocumentState::Open) << c.letter;
        EXPECT_EQ(data::stateOfLetter(c.letter), c.state) << c.letter;
    }
    // A Null or lower-case mark is no state.
    EXPECT_FALSE(data::isStateLetter(QString(), DocumentState::Open));
    EXPECT_FALSE(data::isStateLetter("t", DocumentState::Transferred));
    // A mark no state stores (the "V" a document may carry from elsewhere,
    // an empty text) is no state: neither open nor closed.
    for (const char* other : {"V", "", "t", "TT"}) EXPECT_EQ(data::stateOfLetter(other), std::nullopt) << other;
    EXPECT_EQ(data::stateOfLetter(QString()), std::nullopt);
    // Only a waiting note is reserved, whichever firm it waits for.
    EXPECT_EQ(data::afterReserving(DocumentState::Open), DocumentState::Reserved);
    EXPECT_EQ(data::afterReserving(DocumentState::SisterOpen), DocumentState::Reserved);
    // The SQL forms are the same letters.
    EXPECT_EQ(QString::fromLatin1(DOC_TRANSFERRED_SQL), data::stateSql(DocumentState::Transferred));
    EXPECT_EQ(QString::fromLatin1(DOC_SISTER_OPEN_SQL), data::stateSql(DocumentState::SisterOpen));
    EXPECT_EQ(QString::fromLatin1(DOC_RESERVED_SQL), data::stateSql(DocumentState::Reserved));
}
