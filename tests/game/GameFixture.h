// The game tests' fixture: a started game on the fake window, with a fixed random source.
#pragma once

#include "BoardSize.h"
#include "FakeView.h"
#include "Game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A random source that ignores the time-of-day seed, so every run scrambles alike.
class TFixedRandom : public TRandomSource {
public:
    TFixedRandom() { TRandomSource::Seed(20261222); }
    void Seed(std::uint64_t) override {}
};

// A started game on the fake window.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        View.Game = &Game;
        View.OnSizeEditChange = [this] { Game.SizeEditChange(nullptr); };
        Game.FormCreate(nullptr);
        View.Paint();
    }

    const TBoard& Board() const { return *Game.CurrentBoard(); }
    const TBoard& Start() const { return *Game.CurrentStartBoard(); }

    // The tokens of a board, one string of 'W'/'B' per row.
    static std::vector<std::string> Tokens(const TBoard& board) {
        std::vector<std::string> rows(board.Size);
        for (int row = 0; row < board.Size; ++row) {
            for (int col = 0; col < board.Size; ++col) {
                rows[static_cast<std::size_t>(row)] += board.TokenColor(col, row);
            }
        }
        return rows;
    }
    static std::vector<std::string> White(int size) {
        return std::vector<std::string>(static_cast<std::size_t>(size),
                                        std::string(static_cast<std::size_t>(size), 'W'));
    }

    void SetSize(std::int32_t size) {
        View.SizeValue = size;
        Game.SizeEditChange(nullptr);
    }
    // In build mode: turns the tokens that the rows show black.
    void TurnTokens(const std::vector<std::string>& rows) {
        for (std::size_t row = 0; row < rows.size(); ++row) {
            for (std::size_t col = 0; col < rows[row].size(); ++col) {
                if (rows[row][col] == 'B') {
                    View.Click(Game, static_cast<std::int32_t>(col),
                               static_cast<std::int32_t>(row));
                }
            }
        }
    }
    // Builds a board of the given rows in build mode and returns to play mode.
    void Build(const std::vector<std::string>& rows) {
        SetSize(static_cast<std::int32_t>(rows.size()));
        Game.ModeBtnClick(nullptr);
        TurnTokens(rows);
        Game.ModeBtnClick(nullptr);
        ASSERT_EQ(Tokens(Board()), rows);
    }

    TFakeView View;
    TFixedRandom Random;
    TGame Game{View, Random};
};
