/*
 * Checks the text form of elements: how a record is written, how it is read back into an element
 * plus a map from record numbers to elements, and how the end of the text is told from a bad
 * record. A record names its type in text, so the types must be registered before a read. Written
 * numbers come from a static counter, which the helpers set just before they make an element.
 * Further tests cover the token reader, the type and id rules, and the sections in which an
 * element stores its attached data containers.
 */
#include <basics/QbTaskRegistrar.h>
#include <framework/KxElement.h>
#include <framework/KxGenericDataContainer.h>
#include <framework/KxHashOnUint32_t.h>
#include <gtest/gtest.h>

#include <string>

namespace {
// Stand-ins for element classes that plug-ins and later parts provide: a
// concrete one with a default name and an abstract one.
class StandInWire : public KxElement {
public:
    explicit StandInWire(KxMetaMgr* mgr) : KxElement(mgr, wireType()) {}
    static KxElementType wireType() {
        // The local static registers the type once, on the first call. The name is stored without
        // its leading Kx, so records say Wire.
        static KxElementType type =
            KxElementType::createType(KxElement::getClassTypeId(), "KxWire", &create);
        return type;
    }
    KxElementType getTypeId() const override { return wireType(); }
    QbString getDefaultName() const override { return QbString("Wire"); }
    static KxElement* create(KxMetaMgr* mgr) { return new StandInWire(mgr); }
};

// The null creator leaves the type known by name but impossible to instantiate. "Asset 3  1 " thus
// fails because the type is abstract, not because its name is unknown.
void registerAbstractAsset() {
    static KxElementType type =
        KxElementType::createType(KxElement::getClassTypeId(), "KxAsset", nullptr);
    (void)type;
}

std::string text(const QbString& s) {
    // The temporary QbCharString lives only to the end of this expression, so its characters are
    // copied into a std::string here.
    return std::string(static_cast<const char*>(QbCharString(s)));
}

// A wire numbered `number`, as a record writer of this run would make it.
StandInWire* wireNumbered(uint32_t number) {
    // The next id built takes this value and moves the counter on, so nothing that makes an id may
    // come between the two lines. The counter is static and keeps its new position for later
    // tests.
    KxElementId::mygNextElementId = number;
    return new StandInWire(nullptr);
}

// An element is taken down in two steps, destroy() and then delete. Together they also give
// attached containers their destroyMe() call.
void dispose(KxElement* element) {
    if (element == nullptr) return;
    element->destroy();
    delete element;
}

struct ReadResult {
    KxElement* element;
    // 1 after a good read or at the end of the text, 0 for a bad record. A null element alone does
    // not tell the last two apart.
    int success;
    // Text left in the input, which shows where the reader stopped.
    std::string rest;
};

ReadResult readRecord(const char* record, KxElementIdMap& map, int version = 16) {
    // Both registrations come before the parse, or Wire and Asset could be unknown names when a
    // single test is run alone.
    StandInWire::wireType();
    registerAbstractAsset();
    QbString input(record);
    // The flag starts at -1, which is neither result, so a read that never sets it fails the
    // checks.
    ReadResult r{nullptr, -1, {}};
    r.element = KxElement::createAndReadInstance(input, map, r.success, nullptr, nullptr, version);
    r.rest = text(input);
    return r;
}
}  // namespace

TEST(KxElementRecordTest, BasePartIsWrittenWithNumberAndIndex) {
    struct Case {
        const char* name;
        const char* userName;
        int32_t index;
        const char* expected;
    } cases[] = {
        {"default name", "", 2, "Wire 12  2 "},
        {"named", "Link", 2, "Wire name `Link` 12  2 "},
        {"no index", "", -1, "Wire 12  -1 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandInWire* wire = wireNumbered(12);
        // An empty name counts as none: the record then goes straight from type to number, without
        // the name keyword and quoted token. An index of -1 also means none, yet it is written.
        wire->setName(QbString(c.userName));
        wire->setDefaultNameIndex(c.index);
        QbString out;
        wire->write(out);
        EXPECT_EQ(text(out), c.expected);
        dispose(wire);
    }
}

TEST(KxElementRecordTest, RecordsReadBackWithNameAndIndexByVersion) {
    struct Case {
        const char* name;
        const char* record;
        int version;
        const char* expectedName;
        int32_t expectedIndex;
        const char* rest;
    } cases[] = {
        {"default name, version 16", "Wire 12  2 Wire", 16, "Wire 2", 2, " Wire"},
        {"version 15 has no index", "Wire 12  Wire", 15, "Wire", -1, "  Wire"},
        {"named", "Wire name `Link` 12  2 ", 16, "Link", 2, " "},
        {"blanks and line breaks in a name", "Wire name `a b\nc's` 7 -1 ", 16, "a b\nc's", -1, " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KxElementIdMap map{KxHashOnUint32_t()};
        // The version decides whether an index token is read. In version 16 the 2 of "Wire 12  2
        // Wire" becomes the index and yields the name "Wire 2". In version 15 reading stops after
        // 12, so the index stays -1 and both blanks remain.
        ReadResult r = readRecord(c.record, map, c.version);
        ASSERT_NE(r.element, nullptr);
        EXPECT_EQ(r.success, 1);
        EXPECT_EQ(text(r.element->getName()), c.expectedName);
        EXPECT_EQ(r.element->getDefaultNameIndex(), c.expectedIndex);
        EXPECT_EQ(r.rest, c.rest);
        // The map key is the number in the record. The first digit starts it and stoul stops at
        // the next non-digit, so "12  2 Wire" gives 12. This holds only while no name in the table
        // contains a digit.
        EXPECT_EQ(map.get(std::stoul(std::string(c.record).substr(
                      std::string(c.record).find_first_of("0123456789")))),
                  r.element);
        dispose(r.element);
    }
}

TEST(KxElementRecordTest, BadRecordsGiveNullAndTheRightFlag) {
    struct Case {
        const char* name;
        const char* record;
        int success;
    } cases[] = {
        {"empty text ends the database", "", 1},
        {"white space only ends the database", " \n\t", 1},
        {"abstract type", "Asset 3  1 ", 0},
        {"unknown type", "Nothing 3  1 ", 0},
        {"number 0", "Wire 0  1 ", 0},
        {"number token is no number", "Wire x  1 ", 0},
        {"negative number", "Wire -4  1 ", 0},
        {"text ends before the index", "Wire 3 ", 0},
        {"name without quoted token", "Wire name Link 3  1 ", 0},
        {"name not closed", "Wire name `Link 3  1 ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KxElementIdMap map{KxHashOnUint32_t()};
        // The default version 16 applies, so "Wire 3 " fails for want of an index.
        ReadResult r = readRecord(c.record, map);
        EXPECT_EQ(r.element, nullptr);
        EXPECT_EQ(r.success, c.success);
        // A failed element is deleted, so the map must not point at it.
        EXPECT_EQ(map.getSize(), 0u);
    }
}

TEST(KxElementRecordTest, BackquoteInNameComesBackAsApostrophe) {
    StandInWire* wire = wireNumbered(40);
    // A backquote closes a quoted token, so one inside the name would end it early, after "it". It
    // is therefore replaced on the way through the record, and the name does not come back
    // unchanged.
    wire->setName(QbString("it`s"));
    QbString out;
    wire->write(out);
    dispose(wire);
    KxElementIdMap map{KxHashOnUint32_t()};
    ReadResult r = readRecord(text(out).c_str(), map);
    ASSERT_NE(r.element, nullptr);
    EXPECT_EQ(text(r.element->getName()), "it's");
    dispose(r.element);
}

TEST(KxElementRecordTest, SameNumberTwiceMapsToTheLaterElement) {
    KxElementIdMap map{KxHashOnUint32_t()};
    QbString input("Wire 5  1 Wire 5  2 ");
    int success = 0;
    KxElement* first = KxElement::createAndReadInstance(input, map, success, nullptr, nullptr, 16);
    KxElement* second = KxElement::createAndReadInstance(input, map, success, nullptr, nullptr, 16);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(map.get(5), second);
    // The elements keep fresh numbers of this run; saving renumbers them.
    EXPECT_NE(second->getId()->getIdNum(), 5u);
    // Only a blank is left by now, so this call reports the end of the text: null with flag 1.
    EXPECT_EQ(KxElement::createAndReadInstance(input, map, success, nullptr, nullptr, 16), nullptr);
    EXPECT_EQ(success, 1);
    // The map no longer leads to the first element, so it has to be freed through its own pointer.
    dispose(first);
    dispose(second);
}

TEST(KxElementTokenTest, TokensFollowTheQuotingRules) {
    struct Case {
        const char* name;
        const char* input;
        int quoted;
        bool ok;
        const char* token;
        const char* rest;
    } cases[] = {
        {"plain", "  abc def", 0, true, "abc", " def"},
        {"end of text", "   ", 0, false, "", ""},
        {"quoted", " `a b` x", 1, true, "a b", " x"},
        {"quoted empty", "``x", 1, true, "", "x"},
        {"quoted at the end", "`ab`", 1, true, "ab", ""},
        {"quote not closed", " `ab", 1, false, "", " `ab"},
        {"no opening quote", " ab`", 1, false, "", " ab`"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QbString input(c.input), token;
        // A failed read treats the input differently by mode. Unquoted, the blanks of "   " are
        // consumed and nothing is left; quoted, " `ab" stays whole, with its leading blank, so a
        // caller can still read it another way.
        EXPECT_EQ(KxElement::getToken(input, token, c.quoted), c.ok);
        if (c.ok) {
            EXPECT_EQ(text(token), c.token);
        }
        EXPECT_EQ(text(input), c.rest);
    }
}

TEST(KxElementTokenTest, PutBackRestoresAnUnquotedToken) {
    QbString input("  abc\tdef"), token;
    ASSERT_TRUE(KxElement::getToken(input, token, 0));
    // Blanks skipped before the token are not restored: "  abc" comes back as "abc". In quoted
    // mode the backquotes are added again, so the same token can be read a second time.
    KxElement::putBackToken(input, token, 0);
    EXPECT_EQ(text(input), "abc\tdef");
    QbString quoted(" `x y`z");
    ASSERT_TRUE(KxElement::getToken(quoted, token, 1));
    KxElement::putBackToken(quoted, token, 1);
    EXPECT_EQ(text(quoted), "`x y`z");
}

TEST(KxElementTypeTest, TypesRegisterUnderStoredNamesAndDeriveByParent) {
    const KxElementType wire = StandInWire::wireType();
    EXPECT_EQ(KxElementType::fromName(QbString("Wire")), wire);
    EXPECT_EQ(text(wire.getName()), "Wire");
    EXPECT_EQ(wire.getParent(), KxElement::getClassTypeId());
    // A parent is registered before its children and orders below them.
    EXPECT_LT(wire.getParent(), wire);
    EXPECT_TRUE(wire.isDerivedFrom(KxElement::getClassTypeId()));
    EXPECT_FALSE(KxElement::getClassTypeId().isDerivedFrom(wire));
    EXPECT_TRUE(KxElementType::fromName(QbString("NoSuchElement")).isBad());
    EXPECT_TRUE(KxElementType::fromName(QbString("KxWire")).isBad());
    // The bad type derives from nothing, not even from itself, so a failed lookup cannot pass a
    // derivation check.
    EXPECT_FALSE(KxElementType::badType().isDerivedFrom(KxElementType::badType()));
    EXPECT_FALSE(wire.isDerivedFrom(KxElementType::badType()));
    EXPECT_EQ(KxElementType::badType().createInstance(nullptr), nullptr);
    EXPECT_TRUE(KxElementType::createType(wire, "K", nullptr).isBad());
    EXPECT_TRUE(QbTaskRegistrar().isMember(QbString("FuncKxElementForceInitOfTypeID")));
}

TEST(KxElementIdTest, NumbersWrapPastZeroAndInvalidIdsAreNeverValid) {
    // The last number is followed by 1, not 0.
    KxElementId::mygNextElementId = KxElementId::maxNumber;
    KxElementId last;
    KxElementId next;
    EXPECT_EQ(last.getIdNum(), KxElementId::maxNumber);
    EXPECT_EQ(next.getIdNum(), 1u);
    // The root type marks an id whose element has not set its own type yet.
    EXPECT_FALSE(next.isValid());
    next.setType(StandInWire::wireType());
    EXPECT_TRUE(next.isValid());
    EXPECT_FALSE(KxElementId::mygInvalidID.isValid());
    KxElementId other;
    other.setType(KxElementType::badType());
    KxElementId copy = next;
    copy.setType(KxElementType::badType());
    // The copy now has another type but the same number, so equality does not depend on the type.
    EXPECT_TRUE(copy == next);
    copy.makeInvalid();
    EXPECT_EQ(copy.getIdNum(), KxElementId::invalidNumber);
}

namespace {
// A container that keeps one word; "NoteData" is its registered type.
class NoteContainer : public KxGenericDataContainer {
public:
    // The container is filed with its holder under the key "note". The type name "NoteData" is
    // separate and is what the written section carries.
    explicit NoteContainer(KxElement* holder) : KxGenericDataContainer(holder, QbString("note")) {}
    // Counts the call and frees nothing, so a test can see how often the holder makes it.
    void destroyMe() override { ++destroyed; }
    void write(QbString& out) override { out += QbString(" ") + word; }
    // Fails when no word is left, which makes the whole section fail.
    bool read(QbString& in, int) override { return KxElement::getToken(in, word, 0); }
    QbString getTypeName() const override { return QbString("NoteData"); }
    static KxGenericDataContainer* create(KxElement* holder) { return new NoteContainer(holder); }

    QbString word;
    static inline int destroyed = 0;
};
}  // namespace

TEST(KxGenericDataTest, SectionRoundTripsByTypeName) {
    KxGenericDataContainer::registerType(QbString("NoteData"), &NoteContainer::create);
    StandInWire* plain = wireNumbered(3);
    QbString empty;
    plain->writeGenericData(empty);
    // A section starts with the number of containers, so an element without any still writes 0 and
    // can be read back.
    EXPECT_EQ(text(empty), "\n\t0\n");
    EXPECT_TRUE(plain->readGenericData(empty, 16));

    // Construction alone attaches the note to its holder; no separate add call follows.
    auto* note = new NoteContainer(plain);
    note->word = QbString("hello");
    QbString out;
    plain->writeGenericData(out);
    EXPECT_EQ(text(out), "\n\t1\n\tNoteData hello\n");
    StandInWire* copy = wireNumbered(4);
    EXPECT_TRUE(copy->readGenericData(out, 16));
    auto* read = dynamic_cast<NoteContainer*>(copy->getGenericData(QbString("note")));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(text(read->word), "hello");

    // The counter is shared by all notes, so it is cleared before the one call to be measured.
    NoteContainer::destroyed = 0;
    dispose(copy);
    EXPECT_EQ(NoteContainer::destroyed, 1);
    // Removal hands the container back without destroying it, and the caller then deletes it.
    EXPECT_EQ(plain->removeGenericData(QbString("note")), note);
    EXPECT_EQ(plain->getGenericData(QbString("note")), nullptr);
    delete note;
    dispose(plain);
}

TEST(KxGenericDataTest, BadSectionsFail) {
    // Registered again here so that this test does not depend on the one above having run.
    KxGenericDataContainer::registerType(QbString("NoteData"), &NoteContainer::create);
    struct Case {
        const char* name;
        const char* section;
        int version;
        bool ok;
    } cases[] = {
        {"version 3 skips one token", "junk 1 NoteData w", 3, true},
        {"unknown container type", "1 Other w", 16, false},
        {"count beyond the containers", "2 NoteData w", 16, false},
        {"no count", "  ", 16, false},
        {"negative count", "-1", 16, false},
        {"container reader fails", "1 NoteData", 16, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandInWire* wire = wireNumbered(9);
        QbString input(c.section);
        // The count drives the reading: "2 NoteData w" reads one container, then fails when no
        // second type name follows. Version 3 passes over "junk" before it takes the count.
        EXPECT_EQ(wire->readGenericData(input, c.version), c.ok);
        dispose(wire);
    }
    EXPECT_EQ(KxGenericDataContainer::createType(QbString("Other"), nullptr), nullptr);
}
