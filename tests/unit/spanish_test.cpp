// Real Spanish through the whole chains: records of common irregular, stem-changing and
// reflexive verbs, with the stems the data guide gives them, conjugated with the shipped ending
// files. Each form below was checked by hand; where the reference conjugations are present, every
// simple tense and command of these verbs is also compared with them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dalvimo/engine/dispatch.h"
#include "dalvimo/engine/tables.h"
#include "platform/cp437.h"
#include "real_verbs.h"
#include "reference_csv.h"
#include "tests/support/marker_fixture.h"

namespace stem_markers {
namespace {

namespace fs = std::filesystem;
using markers::cp;
using markers::kPersonNames;

using real_verbs::Verb;

// Stem members by family (docs/verb-data.md): first family s2 present, s3 yo-present and
// subjunctive, s4 preterite, s5 future, s6 reflexive commands, s7 accented tú command; second
// family the same but s7 tú command and s8 accented reflexive commands.
const Verb kVerbs[] = {
    {"tener | - | irr 0401 past=tenido s1=ten s2=tien s3=teng s4=tuv s5=tend",
     {{0, "tengo tienes tiene tenemos tenéis tienen"},
      {2, "tuve tuviste tuvo tuvimos tuvisteis tuvieron"},
      {3, "tendré tendrás tendrá tendremos tendréis tendrán"},
      {5, "tenga tengas tenga tengamos tengáis tengan"},
      {6, "tuviera tuvieras tuviera tuviéramos tuvierais tuvieran"},
      {8, "he_tenido has_tenido ha_tenido hemos_tenido habéis_tenido han_tenido"},
      {kImperative, "- ten tenga tengamos tened tengan"}}},
    {"poner | - | irr 0401 past=puesto s1=pon s2= s3=pong s4=pus s5=pond",
     {{0, "pongo pones pone ponemos ponéis ponen"},
      {2, "puse pusiste puso pusimos pusisteis pusieron"},
      {4, "pondría pondrías pondría pondríamos pondríais pondrían"},
      {kImperative, "- pon ponga pongamos poned pongan"}}},
    {"venir | - | irr 0401 past=venido s1=ven s2=vien s3=veng s4=vin s5=vend",
     {{0, "vengo vienes viene venimos venís vienen"},
      {1, "venía venías venía veníamos veníais venían"},
      {2, "vine viniste vino vinimos vinisteis vinieron"},
      {kImperative, "- ven venga vengamos venid vengan"}}},
    {"querer | - | irr 0401 past=querido s1=quer s2=quier s3=quier s4=quis s5=quer s6= s7=quier",
     {{0, "quiero quieres quiere queremos queréis quieren"},
      {2, "quise quisiste quiso quisimos quisisteis quisieron"},
      {3, "querré querrás querrá querremos querréis querrán"},
      {5, "quiera quieras quiera queramos queráis quieran"},
      {kImperative, "- quiere quiera queramos quered quieran"}}},
    {"poder | - | irr 0401 past=podido s1=pod s2=pued s3=pued s4=pud s5=pod s6= s7=pued",
     {{0, "puedo puedes puede podemos podéis pueden"},
      {2, "pude pudiste pudo pudimos pudisteis pudieron"},
      {5, "pueda puedas pueda podamos podáis puedan"},
      {kImperative, "- puede pueda podamos poded puedan"}}},
    {"mantener | - | irr 0401 past=mantenido s1=manten s2=mantien s3=manteng s4=mantuv s5=mantend "
     "s6= s7=mantén",
     {{0, "mantengo mantienes mantiene mantenemos mantenéis mantienen"},
      {kImperative, "- mantén mantenga mantengamos mantened mantengan"}}},
    {"decir | - | irr/rad 0402 past=dicho s1=dec s2=dic s3=dig s4=dij s5=di s6= s7=di",
     {{0, "digo dices dice decimos decís dicen"},
      {1, "decía decías decía decíamos decíais decían"},
      {2, "dije dijiste dijo dijimos dijisteis dijeron"},
      {3, "diré dirás dirá diremos diréis dirán"},
      {6, "dijera dijeras dijera dijéramos dijerais dijeran"},
      {7, "dijese dijeses dijese dijésemos dijeseis dijesen"},
      {kImperative, "- di diga digamos decid digan"}}},
    {"hacer | - | irr//en1 0402 past=hecho s1=hac s2= s3=hag s4=hic s5=ha s6= s7=haz",
     {{0, "hago haces hace hacemos hacéis hacen"},
      {2, "hice hiciste hizo hicimos hicisteis hicieron"},
      {3, "haré harás hará haremos haréis harán"},
      {6, "hiciera hicieras hiciera hiciéramos hicierais hicieran"},
      {kImperative, "- haz haga hagamos haced hagan"}}},
    {"ser | - | irr 0402 past=sido s1=s s2= s3=se s4=fu s5=se s6= s7=sé",
     {{0, "soy eres es somos sois son"},
      {1, "era eras era éramos erais eran"},
      {2, "fui fuiste fue fuimos fuisteis fueron"},
      {3, "seré serás será seremos seréis serán"},
      {5, "sea seas sea seamos seáis sean"},
      {6, "fuera fueras fuera fuéramos fuerais fueran"},
      {kImperative, "- sé sea seamos sed sean"}}},
    {"ir | - | irr 0402 end=ar past=ido s1=v s2= s3=vay s4=fu s5=i s6= s7=v",
     {{0, "voy vas va vamos vais van"},
      {1, "iba ibas iba íbamos ibais iban"},
      {2, "fui fuiste fue fuimos fuisteis fueron"},
      {3, "iré irás irá iremos iréis irán"},
      {5, "vaya vayas vaya vayamos vayáis vayan"},
      {6, "fuera fueras fuera fuéramos fuerais fueran"},
      {kImperative, "- ve vaya vamos id vayan"}}},
    {"dar | - | irr//en1 0402 past=dado s1=d s2= s3=d s4=d s5=da s6= s7=d",
     {{0, "doy das da damos dais dan"},
      {2, "di diste dio dimos disteis dieron"},
      {3, "daré darás dará daremos daréis darán"},
      {5, "dé des dé demos deis den"},
      {6, "diera dieras diera diéramos dierais dieran"},
      {kImperative, "- da dé demos dad den"}}},
    {"estar | - | irr//en1 0402 past=estado s1=est s2= s3=est s4=estuv s5=esta s6= s7=est",
     {{0, "estoy estás está estamos estáis están"},
      {2, "estuve estuviste estuvo estuvimos estuvisteis estuvieron"},
      {5, "esté estés esté estemos estéis estén"},
      {6, "estuviera estuvieras estuviera estuviéramos estuvierais estuvieran"},
      {kImperative, "- está esté estemos estad estén"}}},
    {"saber | - | irr//en1 0402 past=sabido s1=sab s2= s3=sep s4=sup s5=sab s6= s7=sab",
     {{0, "sé sabes sabe sabemos sabéis saben"},
      {2, "supe supiste supo supimos supisteis supieron"},
      {3, "sabré sabrás sabrá sabremos sabréis sabrán"},
      {5, "sepa sepas sepa sepamos sepáis sepan"},
      {kImperative, "- sabe sepa sepamos sabed sepan"}}},
    {"haber | - | irr//en1 0402 past=habido s1=hab s2= s3=hay s4=hub s5=hab s6= s7=h",
     {{0, "he has ha hemos habéis han"},
      {2, "hube hubiste hubo hubimos hubisteis hubieron"},
      {5, "haya hayas haya hayamos hayáis hayan"},
      {7, "hubiese hubieses hubiese hubiésemos hubieseis hubiesen"},
      {kImperative, "- he haya hayamos habed hayan"}}},
    {"ver | - | irr 0402 past=visto s1=v s2= s3=ve s4=vi s5=ve s6= s7=v",
     {{0, "veo ves ve vemos veis ven"},
      {1, "veía veías veía veíamos veíais veían"},
      {2, "vi viste vio vimos visteis vieron"},
      {3, "veré verás verá veremos veréis verán"},
      {6, "viera vieras viera viéramos vierais vieran"},
      {kImperative, "- ve vea veamos ved vean"}}},
    {"prever | - | irr 0402 past=previsto s1=prev s2= s3=preve s4=prev s5=preve s6= s7=prev",
     {{0, "preveo prevés prevé prevemos prevéis prevén"},
      {1, "preveía preveías preveía preveíamos preveíais preveían"},
      {2, "preví previste previó previmos previsteis previeron"},
      {3, "preveré preverás preverá preveremos preveréis preverán"},
      {5, "prevea preveas prevea preveamos preveáis prevean"},
      {6, "previera previeras previera previéramos previerais previeran"},
      {kImperative, "- prevé prevea preveamos preved prevean"}}},
    {"salir | - | irr//en1 0402 past=salido s1=sal s2= s3=salg s4=sal s5=sald s6= s7=sal",
     {{0, "salgo sales sale salimos salís salen"},
      {2, "salí saliste salió salimos salisteis salieron"},
      {3, "saldré saldrás saldrá saldremos saldréis saldrán"},
      {6, "saliera salieras saliera saliéramos salierais salieran"},
      {kImperative, "- sal salga salgamos salid salgan"}}},
    {"pensar | - | rad 0007 past=pensado s1=pens s2=piens",
     {{0, "pienso piensas piensa pensamos pensáis piensan"},
      {2, "pensé pensaste pensó pensamos pensasteis pensaron"},
      {5, "piense pienses piense pensemos penséis piensen"},
      {kImperative, "- piensa piense pensemos pensad piensen"}}},
    {"sentir | - | rad 0008 past=sentido s1=sent s2=sient s3=sint",
     {{0, "siento sientes siente sentimos sentís sienten"},
      {2, "sentí sentiste sintió sentimos sentisteis sintieron"},
      {5, "sienta sientas sienta sintamos sintáis sientan"},
      {6, "sintiera sintieras sintiera sintiéramos sintierais sintieran"},
      {kImperative, "- siente sienta sintamos sentid sientan"}}},
    {"pedir | - | rad 0009 past=pedido s1=ped s2=pid",
     {{0, "pido pides pide pedimos pedís piden"},
      {2, "pedí pediste pidió pedimos pedisteis pidieron"},
      {5, "pida pidas pida pidamos pidáis pidan"},
      {kImperative, "- pide pida pidamos pedid pidan"}}},
    {"conocer | - | inc 0010 past=conocido s1=conoc s2=conozc",
     {{0, "conozco conoces conoce conocemos conocéis conocen"},
      {5, "conozca conozcas conozca conozcamos conozcáis conozcan"},
      {kImperative, "- conoce conozca conozcamos conoced conozcan"}}},
    {"seguir | - | rad 0902 past=seguido s1=segu s2=sigu s3=sig s4=sigu",
     {{0, "sigo sigues sigue seguimos seguís siguen"},
      {2, "seguí seguiste siguió seguimos seguisteis siguieron"},
      {5, "siga sigas siga sigamos sigáis sigan"},
      {6, "siguiera siguieras siguiera siguiéramos siguierais siguieran"},
      {kImperative, "- sigue siga sigamos seguid sigan"}}},
    {"oír | - | ort 0252 past=oído s1=o s2=oy s3=oig",
     {{0, "oigo oyes oye oímos oís oyen"},
      {2, "oí oíste oyó oímos oísteis oyeron"},
      {5, "oiga oigas oiga oigamos oigáis oigan"},
      {6, "oyera oyeras oyera oyéramos oyerais oyeran"},
      {kImperative, "- oye oiga oigamos oíd oigan"}}},
    // Reflexive verbs last: they also need the pronouns and build_reflexive.
    {"irse | - | ref/irr 1402 end=ar past=ido s1=v s2= s3=vay s4=fu s5=i s6= s7=v",
     {{0, "me_voy te_vas se_va nos_vamos os_vais se_van"},
      {1, "me_iba te_ibas se_iba nos_íbamos os_ibais se_iban"},
      {2, "me_fui te_fuiste se_fue nos_fuimos os_fuisteis se_fueron"},
      {5, "me_vaya te_vayas se_vaya nos_vayamos os_vayáis se_vayan"},
      {8, "me_he_ido te_has_ido se_ha_ido nos_hemos_ido os_habéis_ido se_han_ido"},
      {kImperative, "- vete váyase vámonos idos váyanse"}}},
    {"hacerse | - | ref/irr/en1 1402 past=hecho s1=hac s2= s3=hag s4=hic s5=ha s6= s7=haz s8=hág",
     {{0, "me_hago te_haces se_hace nos_hacemos os_hacéis se_hacen"},
      {2, "me_hice te_hiciste se_hizo nos_hicimos os_hicisteis se_hicieron"},
      {kImperative, "- hazte hágase hagámonos haceos háganse"}}},
    {"ponerse | - | ref/irr 1401 past=puesto s1=pon s2= s3=pong s4=pus s5=pond s6=póng",
     {{0, "me_pongo te_pones se_pone nos_ponemos os_ponéis se_ponen"},
      {2, "me_puse te_pusiste se_puso nos_pusimos os_pusisteis se_pusieron"},
      {kImperative, "- ponte póngase pongámonos poneos pónganse"}}},
    {"acostarse | - | ref/rad 1007 past=acostado s1=acost s2=acuest s3=acuést",
     {{0, "me_acuesto te_acuestas se_acuesta nos_acostamos os_acostáis se_acuestan"},
      {5, "me_acueste te_acuestes se_acueste nos_acostemos os_acostéis se_acuesten"},
      {kImperative, "- acuéstate acuéstese acostémonos acostaos acuéstense"}}},
    {"darse | - | ref/irr/en1 1402 past=dado s1=d s2= s3=d s4=d s5=da s6= s7=d",
     {{0, "me_doy te_das se_da nos_damos os_dais se_dan"},
      {2, "me_di te_diste se_dio nos_dimos os_disteis se_dieron"},
      {5, "me_dé te_des se_dé nos_demos os_deis se_den"},
      {kImperative, "- date dese démonos daos dense"}}},
    {"estarse | - | ref/irr/en1 1402 past=estado s1=est s2= s3=est s4=estuv s5=esta s6= s7=est",
     {{0, "me_estoy te_estás se_está nos_estamos os_estáis se_están"},
      {2, "me_estuve te_estuviste se_estuvo nos_estuvimos os_estuvisteis se_estuvieron"},
      {kImperative, "- estate estese estémonos estaos estense"}}},
    {"venirse | - | ref/irr 1401 past=venido s1=ven s2=vien s3=veng s4=vin s5=vend s6=véng",
     {{0, "me_vengo te_vienes se_viene nos_venimos os_venís se_vienen"},
      {kImperative, "- vente véngase vengámonos veníos vénganse"}}},
    {"decirse | - | ref/irr 1402 past=dicho s1=dec s2=dic s3=dig s4=dij s5=di s6= s7=di s8=díg",
     {{0, "me_digo te_dices se_dice nos_decimos os_decís se_dicen"},
      {2, "me_dije te_dijiste se_dijo nos_dijimos os_dijisteis se_dijeron"},
      {kImperative, "- dite dígase digámonos decíos díganse"}}},
};

class Spanish : public real_verbs::RealVerbsTest {};

TEST_F(Spanish, CommonVerbsByHand) {
  expect_rows_of(kVerbs);
}

// Weather verbs: the third singular only, their present and imperfect the simple forms. A change
// of the stressed vowel holds in both presents (llueve, truena, garúa); a change of spelling only
// in the subjunctive (graniza but granice, atardece but atardezca). neviscar stands for the
// weather verbs of the second volume, written as the first volume writes them.
const Verb kWeatherVerbs[] = {
    {"llover | rain | def//35 0015 s2=lluev",
     {{0, "- - llueve - - -"},
      {1, "- - llovía - - -"},
      {2, "- - llovió - - -"},
      {5, "- - llueva - - -"},
      {8, "- - ha_llovido - - -"},
      {kImperative, "- - que_llueva - - -"}}},
    {"nevar | snow | def//35 0015 s2=niev",
     {{0, "- - nieva - - -"}, {1, "- - nevaba - - -"}, {5, "- - nieve - - -"}}},
    {"tronar | thunder | def//35 0015 s2=truen",
     {{0, "- - truena - - -"}, {1, "- - tronaba - - -"}, {kImperative, "- - que_truene - - -"}}},
    {"garuar | drizzle | def//35 0015 s2=garú", {{0, "- - garúa - - -"}, {5, "- - garúe - - -"}}},
    {"granizar | hail | def//35 0015 s2=granic",
     {{0, "- - graniza - - -"}, {2, "- - granizó - - -"}, {5, "- - granice - - -"}}},
    {"atardecer | grow dark | def//35 0015 s2=atardezc",
     {{0, "- - atardece - - -"}, {1, "- - atardecía - - -"}, {5, "- - atardezca - - -"}}},
    {"neviscar | snow lightly | def//35 0015 s2=nevisqu",
     {{0, "- - nevisca - - -"}, {2, "- - neviscó - - -"}, {5, "- - nevisque - - -"}}},
    {"lloviznar | drizzle | def 0015",
     {{0, "- - llovizna - - -"},
      {1, "- - lloviznaba - - -"},
      {kImperative, "- - que_llovizne - - -"}}},
};

TEST_F(Spanish, WeatherVerbsInTheSimplePresentAndImperfect) {
  expect_rows_of(kWeatherVerbs);
}

// Codes 0403 and 1403 run the chains of 0402 and 1402.
TEST_F(Spanish, SecondFamilyCodesGiveTheSameForms) {
  for (const Verb& v : kVerbs) {
    const std::string code(field_view(record_of(v).swtch));
    if (code != "0402" && code != "1402") continue;
    SCOPED_TRACE(v.source);
    select(v);
    ASSERT_TRUE(run_dispatch());
    const markers::Grid built = grid_of_tenses();
    std::memset(tenses, 0, sizeof tenses);
    select(v, code == "0402" ? "0403" : "1403");
    ASSERT_TRUE(run_dispatch());
    markers::expect_grid(built, grid_of_tenses());
  }
}

// --- The reference conjugations ---

// Both are Spanish: the reference gives the subjunctive for the first plural command of ir.
const std::set<std::string> kAcceptedVariants = {"vamos/vayamos", "vámonos/vayámonos"};

TEST_F(Spanish, AgreesWithTheReferenceConjugations) {
  const fs::path csv = reference_csv::path();
  std::ifstream in(csv);
  if (!in) GTEST_SKIP() << "reference absent: " << csv;
  // The simple tenses and the command.
  std::map<std::string, std::map<int, std::vector<std::string>>> reference;
  for (std::vector<std::string> f; reference_csv::csv_record(in, f);) {
    if (f.size() < 13) continue;
    const int tense = reference_csv::tense_index(f[2], f[4]);
    if ((tense >= 0 && tense < kSimpleTenses) || tense == kImperative)
      reference[f[0]][tense] = {f.begin() + 7, f.begin() + 13};
  }
  int compared = 0;
  for (const Verb& v : kVerbs) {
    const auto found = reference.find(cp437_to_utf8(record_of(v).verb));
    if (found == reference.end()) continue;
    SCOPED_TRACE(v.source);
    select(v);
    ASSERT_TRUE(run_dispatch());
    for (const auto& [tense, forms] : found->second)
      for (int p = tense == kImperative ? 1 : 0; p < kPersons; ++p) {
        const std::string ours = cp437_to_utf8(person(tenses[tense], p));
        if (ours == forms[p] || kAcceptedVariants.count(ours + "/" + forms[p])) continue;
        ADD_FAILURE() << "tenses[" << tense << "]." << kPersonNames[p] << ": ours " << ours
                      << ", reference " << forms[p];
      }
    ++compared;
  }
  EXPECT_GE(compared, 20);
}

}  // namespace
}  // namespace stem_markers
