#pragma once

#include <string>

class Call;

/// One function for each call. Api.cpp lists them, with who may make them.
namespace Api {

// Accounts.cpp
void Login(Call& call);

// Transfers.cpp: moving an account through the account-id service.
void TransitInfo(Call& call);
void QidAttach(Call& call);
void QidDataTakeover(Call& call);
void NativeidAttach(Call& call);
void NativeidDataTakeover(Call& call);

// Sync.cpp
void MasterCheck(Call& call);
void MasterDownload(Call& call);
void UserdataCheck(Call& call);
void UserdataDownload(Call& call);
void AssetBundleVersionCheck(Call& call);
void AssetBundleUpdateList(Call& call);

// Home.cpp
void IngameCheck(Call& call);
void FriendFollowType(Call& call);
void UserTutorialProgress(Call& call);
void UserTutorialDone(Call& call);

// Tutorial.cpp: what the first-run tutorial gives.
void UserTutorialCharaEntryRoot(Call& call);
void UserTutorialRetryGachaExecute(Call& call);

// Gacha.cpp
void GachaList(Call& call);
void GachaExecute(Call& call);

// Shop.cpp: the gem shop, its test store and the card slots.
void PurchaseSaleItemList(Call& call);
void PurchaseGems(Call& call);
void PurchaseGemsHistory(Call& call);
void PurchaseScNumExpansion(Call& call);

// Trades.cpp: the medal exchanges.
void TradeItemList(Call& call);
void TradeExecute(Call& call);

// LoginBonus.cpp
void UserLogboRewardReceive(Call& call);

// Decks.cpp
void UserDeckEdit(Call& call);
void UserDeckNameEdit(Call& call);

// Championship.cpp
void ChampionshipList(Call& call);
void ChampionshipStart(Call& call);
void ChampionshipEnd(Call& call);

// RankStadium.cpp
void RankstadiumList(Call& call);
void RankingList(Call& call);
void RankStadiumStart(Call& call);
void RankStadiumEnd(Call& call);
/// A step of the tutorial that the player has finished, for what waits on it.
void OnTutorialStepDone(Call& call, const std::string& step);

// Convention.cpp
void CompeList(Call& call);
void CompeRankingList(Call& call);
void CompeStart(Call& call);
void CompeEnd(Call& call);

// Ingame.cpp: the battles of every mode, by their "ingame_type".
void IngameStart(Call& call);
void IngameEnd(Call& call);

// Missions.cpp
void UserMissionList(Call& call);
void UserMissionRewardReceive(Call& call);

// Profile.cpp
void UserPlayerNameEdit(Call& call);
void UserRanknameEdit(Call& call);

// Friends.cpp
void FriendList(Call& call);
void FriendRequest(Call& call);
void FriendDivorce(Call& call);
void UserDetail(Call& call);

// Presents.cpp
void UserPresentReceive(Call& call);
void UserPresentCollectivelyReceive(Call& call);

// SupportCards.cpp
void UserSupportCardFavorite(Call& call);
void UserSupportCardUpgrade(Call& call);
void UserSupportCardLimitBreak(Call& call);
void UserSupportCardSell(Call& call);

// Charas.cpp
void UserCharaUpgrade(Call& call);

// FighterMissions.cpp
void UserMissionCharaEntry(Call& call);

} // namespace Api
