// zul as a user drives it from steps (null driver) while another program is at work on the
// sample image: between two of the user's steps the test replaces the image as another
// program does, or runs a second zul that edits and saves it. The next save over the image
// asks before it replaces the file: No keeps the other program's bytes and the document
// modified, Yes writes the document's image; the save on closing asks too.

#include "ZulAppTestSupport.h"

#include <sys/wait.h>

#include <functional>

#include "host/win/StepAnswerer.h"

namespace {

namespace fs = std::filesystem;

// The user's steps in phases; before each phase but the first the test's own hook runs, as
// another program at work meanwhile.
class PhasedUser : public UserAnswerer {
public:
    void Then(std::function<void()> meanwhile, const std::string& steps)
    {
        phases_.push_back({std::move(meanwhile), std::make_unique<StepAnswerer>(steps, "phase " + std::to_string(phases_.size() + 1))});
    }

    // A box belongs to the phase being played: the program is busy, nothing else is at work.
    std::optional<int> AnswerMessageBox(const MessageBoxRecord& box) override { return Playing().AnswerMessageBox(box); }
    void MessageBoxShown(const MessageBoxRecord& box) override
    {
        boxes.push_back(box);
        Playing().MessageBoxShown(box);
    }
    // The program waits for its user: when the phase has no step left, the next one begins.
    bool PlayStep(HWND modal) override
    {
        while (next_ < phases_.size() && (next_ == 0 || phases_[next_ - 1].steps->Remaining() == 0)) {
            Phase& phase = phases_[next_++];
            if (phase.meanwhile)
                phase.meanwhile();
        }
        return Playing().PlayStep(modal);
    }

    // Every step of every phase was played and none failed.
    void ExpectAllPlayed() const
    {
        EXPECT_EQ(next_, phases_.size());
        for (const Phase& phase : phases_) {
            EXPECT_EQ(phase.steps->Remaining(), 0u);
            for (const std::string& failure : phase.steps->Failures())
                ADD_FAILURE() << failure;
        }
    }

    std::vector<MessageBoxRecord> boxes;

private:
    struct Phase {
        std::function<void()> meanwhile;
        std::unique_ptr<StepAnswerer> steps;
    };
    StepAnswerer& Playing() { return *phases_[next_ == 0 ? 0 : next_ - 1].steps; }

    std::vector<Phase> phases_;
    std::size_t next_ = 0;
};

class ChangedOnDiskTest : public ZulAppTest {
protected:
    // The sample's boot mode and hot keys; the byte another program changes.
    static constexpr std::size_t BootMode = 0x122;
    static constexpr std::size_t OtherByte = 0xF00;

    void SetUp() override
    {
        ZulAppTest::SetUp();
        fs::copy_file(fs::path(KIT_SOURCE_DIR) / "samples" / "vga.dat", imagePath, fs::copy_options::overwrite_existing);
        fs::copy_file(fs::path(KIT_SOURCE_DIR) / "samples" / "vga.zsf", scriptPath, fs::copy_options::overwrite_existing);
        original = ReadFile(imagePath);
        ASSERT_GT(original.size(), OtherByte);
    }

    // The user opens the image with its script and edits the boot mode on the Display page.
    std::string OpenAndEdit(const std::string& bootMode) const
    {
        return "key space\n"
               "menu \"&File/&Open...\"\ndialog \"Open\"\n"
               "find id 411\nsettext " + Quoted(imagePath) + "\nfind id 412\nsettext " + Quoted(scriptPath) +
               "\nfind id 1\nclick\n"
               "find class SysTreeView32\npick \"Video BIOS Table/Display\"\n"
               "find id 204\nsettext " + Quoted(bootMode) + "\n";
    }
    std::string Asked() const
    {
        return Quoted(imagePath + " has been changed on disk since it was opened. Replace it with this image?");
    }
    // Another program writes its copy of the image beside it and renames it into place.
    void ReplaceByAnotherProgram() const
    {
        std::string theirs = ReadFile(imagePath);
        theirs[OtherByte] = 0x5A;
        const std::string fresh = (folder / "vga.dat.other").string();
        WriteFile(fresh, theirs);
        fs::rename(fresh, imagePath);
    }
    std::string Word(std::size_t offset) const { return ReadFile(imagePath).substr(offset, 2); }

    void RunZul(PhasedUser& user)
    {
        CZulApp app;
        {
            ScopedUserAnswerer answering(user);
            ASSERT_TRUE(Start(app, {}));
            app.Run();
        }
        user.ExpectAllPlayed();
    }

    std::string original;
};

TEST_F(ChangedOnDiskTest, CtrlSOverAReplacedImageAsksNoKeepsTheirsYesWritesOurs)
{
    PhasedUser user;
    user.Then(nullptr, OpenAndEdit("0x0118"));
    user.Then([&] { ReplaceByAnotherProgram(); }, "key s ctrl\nanswer no " + Asked() + "\n");
    // No: the other program's bytes stay, and the document is still modified.
    user.Then([&] {
        const std::string theirs = ReadFile(imagePath);
        EXPECT_EQ(theirs[OtherByte], 0x5A);
        EXPECT_EQ(Word(BootMode), original.substr(BootMode, 2));
    }, "menu \"&File/E&xit\"\nanswer cancel \"Save changes to vga.dat?\"\n"
       "key s ctrl\nanswer yes " + Asked() + "\n");
    // Yes: the document's image, whole; saving again asks nothing.
    user.Then([&] {
        const std::string ours = ReadFile(imagePath);
        EXPECT_EQ(Word(BootMode), std::string("\x18\x01", 2));
        EXPECT_EQ(ours[OtherByte], original[OtherByte]);
        EXPECT_EQ(ByteSum(ours.substr(0, 4096)), 0);
    }, "find id 204\nsettext \"0x0117\"\nkey s ctrl\n");
    // The save on closing asks too; No there keeps zul running with the document.
    user.Then([&] {
        EXPECT_EQ(Word(BootMode), std::string("\x17\x01", 2));
        ReplaceByAnotherProgram();
    }, "find id 204\nsettext \"0x0103\"\n"
       "menu \"&File/E&xit\"\nanswer yes \"Save changes to vga.dat?\"\nanswer no " + Asked() + "\n"
       "menu \"&File/E&xit\"\nanswer no \"Save changes to vga.dat?\"\n");
    RunZul(user);
    EXPECT_EQ(Word(BootMode), std::string("\x17\x01", 2));
    EXPECT_EQ(ReadFile(imagePath)[OtherByte], 0x5A);
    std::size_t asked = 0;
    for (const MessageBoxRecord& box : user.boxes)
        if (box.text.find("has been changed on disk") != std::string::npos) {
            ++asked;
            EXPECT_EQ(box.style & MB_TYPEMASK, MB_YESNO);
            EXPECT_EQ(MessageBoxDefaultAnswer(box.style), IDNO);
        }
    EXPECT_EQ(asked, 3u);
}

// Two zul processes on one image: this one opens it and edits the hot keys; meanwhile a second
// zul opens it, sets the boot mode and saves. This one's save asks, and No keeps the second
// one's edit.
TEST_F(ChangedOnDiskTest, TheSecondOfTwoZulsToSaveAsks)
{
    const std::string secondSteps = (folder / "second.steps").string();
    WriteFile(secondSteps, OpenAndEdit("0x0107") + "key s ctrl\nmenu \"&File/E&xit\"\n");
    PhasedUser user;
    user.Then(nullptr, OpenAndEdit("0x0118") + "find id 210\nsettext \"0x05\"\n");
    user.Then([&] {
        const std::string command = "HOSTWIN_STEPS='" + secondSteps + "' '" + KIT_ZUL + "' 2>'" +
                                    (folder / "second.err").string() + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile((folder / "second.err").string());
        EXPECT_EQ(Word(BootMode), std::string("\x07\x01", 2)) << "the second zul saved";
    }, "key s ctrl\nanswer no " + Asked() + "\nmenu \"&File/E&xit\"\nanswer no \"Save changes to vga.dat?\"\n");
    RunZul(user);
    EXPECT_EQ(Word(BootMode), std::string("\x07\x01", 2)) << "the second zul's edit is kept";
}

} // namespace
