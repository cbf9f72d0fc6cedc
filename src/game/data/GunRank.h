#pragma once
// Rank of a gun; each rank-up resets the level. Stored as its integer value.

enum class GunRank : int {
  gun_rank_1 = 0,
  gun_rank_2 = 1,
  gun_rank_3 = 2,
};
