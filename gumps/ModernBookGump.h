// ModernBookGump: a book as an open two-page spread: the title page, then its pages of ten lines.
// A readable book asks the server for the pages of each spread it opens; a writable one lets the
// player type across pages and sends every changed page and header when the page turns or the book
// closes. All page text lives in one text box spanning every page.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gumps/Gump.h"
#include "ui/controls/StbTextBox.h"

class EldmoorBatcher2D;

namespace Game::UI::Controls {
class GumpPic;
class Label;
} // namespace Game::UI::Controls

class ModernBookGump : public Game::UI::Gumps::Gump {
public:
    class StbPageTextBox;
    using SoundPlayer = std::function<void(std::int32_t sound)>;

    static constexpr std::int32_t LinesPerPage = 10;
    static constexpr std::int32_t PageWidth = 156;
    static constexpr std::int32_t LeftPageX = 38;
    static constexpr std::int32_t RightPageX = 223;
    static constexpr std::int32_t PageY = 26;
    static constexpr std::int32_t TurnSound = 0x55;

    static std::shared_ptr<ModernBookGump> Create(::World& world, std::uint32_t serial, std::uint16_t pageCount,
                                                  bool writable, bool newHeader, const std::u16string& title,
                                                  const std::u16string& author, SoundPlayer sounds = {});
    ~ModernBookGump() override;

    // Client versions above 2.0.0.0: font 1, Unicode and UTF-8.
    static bool get_IsNewBook(::World& world);
    // A missing or empty line, or one of line feeds only.
    static bool IsEmptyBookLine(const std::u16string* line);

    void SetActivePage(std::int32_t spread);
    void UpdatePageButtonVisibility();
    void RealignCaretAndActivePage();
    // The server's page lines (10 per page, missing lines empty) laid out without marking changes.
    void ServerSetBookText(const std::vector<std::u16string>& lines);
    void PageZero_TextChanged();
    // A header packet for the open book: the new title, author, writable flag and header form; the
    // book comes back on screen and to the front.
    void SetHeader(const std::u16string& title, const std::u16string& author, bool writable, bool newHeader);
    // The pages (1-based) the server sent.
    void MarkReceived(std::int32_t page) { received_.insert(page); }

    std::int32_t get_ActivePage() const { return activePage_; }
    std::int32_t get_LastSpread() const { return pageCount_ / 2 + 1; }
    std::uint16_t get_PageCount() const { return pageCount_; }
    bool get_Writable() const { return writable_; }
    const std::shared_ptr<StbPageTextBox>& get_PageBox() const { return pageBox_; }
    const std::shared_ptr<Game::UI::Controls::StbTextBox>& get_TitleBox() const { return titleBox_; }
    const std::shared_ptr<Game::UI::Controls::StbTextBox>& get_AuthorBox() const { return authorBox_; }
    const std::shared_ptr<Game::UI::Controls::GumpPic>& get_BackCorner() const { return back_; }
    const std::shared_ptr<Game::UI::Controls::GumpPic>& get_ForwardCorner() const { return forward_; }

    // Called every update: the wiring brings the server's pages and headers in.
    std::function<void(ModernBookGump&)> Follow;

    void OnHitTestSuccess(std::int32_t x, std::int32_t y, std::shared_ptr<Control>& result) override;
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void CloseWithRightClick() override;
    void OnButtonClick(std::int32_t) override {}
    void Update() override;
    void Dispose() override;

private:
    ModernBookGump(::World& world, std::uint32_t serial, std::uint16_t pageCount, bool writable, bool newHeader,
                   SoundPlayer sounds);
    void BuildGump(const std::u16string& title, const std::u16string& author);
    void DrawBookPage(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, std::int32_t page,
                      std::int32_t pageX, float depth);
    void SendChanges();
    void PlayTurn() const;

    std::uint16_t pageCount_;
    bool writable_;
    bool newHeader_;
    std::int32_t activePage_ = 1;
    std::set<std::int32_t> received_;
    SoundPlayer sounds_;
    std::shared_ptr<StbPageTextBox> pageBox_;
    std::shared_ptr<Game::UI::Controls::StbTextBox> titleBox_, authorBox_;
    std::shared_ptr<Game::UI::Controls::GumpPic> back_, forward_;
};

// All page text as ten laid-out rows per page: re-split after every edit, wrapped by pixel width,
// with a changed flag per page (index 0 the title page).
class ModernBookGump::StbPageTextBox : public Game::UI::Controls::StbTextBox {
public:
    StbPageTextBox(std::uint8_t font, std::int32_t pageCount, ModernBookGump& book, std::int32_t maxLength,
                   std::int32_t maxWidth, bool unicode, FontStyle style, std::uint16_t hue);

    // The page whose band holds the caret; 0 when none does.
    std::int32_t GetCaretPage() const;
    void UpdatePageCoords();
    void DrawSelection(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, std::int32_t startY,
                       std::int32_t endY, float depth);
    // Maps a screen point on the mouse page into the text.
    Platform::Point Map(std::int32_t x, std::int32_t y) const;

    std::int32_t get_Priority() const override { return 0; }
    void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseOver(std::int32_t x, std::int32_t y) override;
    void OnKeyDown(std::int32_t key, std::uint16_t mod) override;
    void CloseWithRightClick() override;
    void OnTextChanged(const std::u16string& oldText) override;

    // Per page: start Y in the laid-out text, and height.
    std::vector<std::array<std::int32_t, 2>> PageCoords;
    // Ten lines per page; a line that ends a paragraph ends with "\n".
    std::vector<std::u16string> BookLines;
    std::vector<bool> ChangedPages;
    std::int32_t CaretPage = 0;
    std::int32_t MousePage = 0;
    bool InChange = false;
    bool ServerText = false;

private:
    ModernBookGump& book_;
};
